// A random player for soak tests: presses, drags, taps, clicks on random controls, holds and waits, with a
// seed; after every frame it checks the invariants a parent relies on and records each one that breaks.
#pragma once
#include <random>
#include <string>
#include <vector>
#include "support/game.h"

namespace sj::test {

class RandomPlayer {
public:
    RandomPlayer(Game& game, uint32_t seed);
    ~RandomPlayer();
    void act();                                      // one random action, a few frames to a few seconds long
    const std::vector<std::string>& violations() const { return violations_; }
    long framesChecked() const { return frames_; }
    std::vector<std::string> scenesSeen;

    // The store's allowed keys and ranges; an empty result means the key and value are fine.
    static std::string checkKey(const std::string& key, int32_t value);

private:
    void checkFrame();
    void violation(const std::string& what);
    std::string randomControl();
    std::string randomPoint();
    Game& game_;
    std::mt19937 rng_;
    std::vector<std::string> violations_;
    long frames_ = 0;
    bool musicSeen_ = false;
};

} // namespace sj::test
