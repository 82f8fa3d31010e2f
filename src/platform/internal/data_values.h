// Platform-internal (it brings the JSON library): the checked conversions from parsed data (scenes, templates,
// text tables) to C++ values; every number is range-checked before it becomes an int or a float.
#pragma once
#include "platform/internal/engine_only.h"
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include "platform/math.h"

namespace sj {

// The value as a T (int, float, bool, std::string, Vec2, Vec3, Color), or nothing when it is of another type
// or out of T's range (a fraction in an int's place is cut off, as a cast would; 1e300 is refused).
template <class T> std::optional<T> dataAs(const nlohmann::json& j);
// The value as a T, or throws std::invalid_argument saying what was wanted and what was there.
template <class T> T requireData(const nlohmann::json& j);
// What a T is in data, for log lines: "a whole number from -2147483648 to 2147483647", "true or false", ...
template <class T> std::string dataKind();
// The data form of a value, as dataAs reads it back: points and colours as lists of numbers.
inline nlohmann::json toData(Vec2 v) { return {v.x, v.y}; }
inline nlohmann::json toData(Vec3 v) { return {v.x, v.y, v.z}; }
inline nlohmann::json toData(Color c) { return {c.r, c.g, c.b, c.a}; }
// A value as a log line shows it: its JSON text, cut to 40 characters, bytes that are not UTF-8 replaced.
std::string shortText(const nlohmann::json& j);

} // namespace sj
