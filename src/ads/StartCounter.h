// Reading a start counter kept in the store: a damaged value (negative, or too big to count on) is
// logged and read as a safe one, so the next start can always be counted.
#pragma once
#include <cstdint>
#include <string_view>

namespace sj { class PrefStore; }

// The counter under `key` as the game may count on from it: 0 to one below the largest integer.
int32_t storedStartCount(const sj::PrefStore& store, std::string_view key);
