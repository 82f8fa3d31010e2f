// Reading a start counter kept in the store: a damaged value (negative, or too big to count on) is
// logged and read as a safe one, so the next start can always be counted.
#include "ads/StartCounter.h"
#include <limits>
#include <string>
#include "platform/log.h"
#include "platform/store.h"

int32_t storedStartCount(const sj::PrefStore& store, std::string_view key) {
    constexpr int32_t largest = std::numeric_limits<int32_t>::max() - 1;
    int32_t value = store.getInt(key);
    if (value >= 0 && value <= largest) return value;
    int32_t safe = value < 0 ? 0 : largest;
    sj::logLine(std::string(key) + " holds " + std::to_string(value) + "; counting on from " + std::to_string(safe));
    return safe;
}
