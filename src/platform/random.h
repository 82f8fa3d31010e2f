// The shared random generator: seeded once per engine (tests and scripted runs pass a fixed seed), so a
// run repeats exactly. Ranges include both ends.
#pragma once
#include <cstdint>
#include <optional>
#include <random>

namespace sj {

class Random {
public:
    explicit Random(std::optional<uint32_t> seed) : gen_(seed ? *seed : std::random_device{}()) {}
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    float range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }

private:
    std::mt19937 gen_;
};

} // namespace sj
