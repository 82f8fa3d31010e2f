// The checked conversions: type first, then range, so no value from a file reaches a cast it would overflow.
#include "platform/internal/data_values.h"
#include <cmath>
#include <limits>
#include <stdexcept>

namespace sj {
namespace {
using nlohmann::json;

// The range is tested as a double because casting a value beyond float's range is undefined: 1e39
// is refused. NaN needs the finite test, since it would pass the comparison.
std::optional<float> number(const json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// The first `need` entries of an array of numbers (a shorter array or another entry is refused).
template <size_t N> std::optional<std::array<float, N>> numbers(const json& j, size_t need) {
    // Entries past N are ignored without being checked, and those between need and N stay 0 when
    // absent.
    if (!j.is_array() || j.size() < need) return std::nullopt;
    std::array<float, N> out{};
    for (size_t i = 0; i < N && i < j.size(); ++i) {
        std::optional<float> v = number(j[i]);
        if (!v) return std::nullopt;
        out[i] = *v;
    }
    return out;
}
} // namespace

template <> std::optional<int> dataAs<int>(const json& j) {
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Must come before the signed test, which the library also answers with true for unsigned
    // values. Read as int64_t, 18446744073709551615 would become -1 and pass the range check.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        return u <= uint64_t(hi) ? std::optional<int>(int(u)) : std::nullopt;
    }
    if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        return i >= lo && i <= hi ? std::optional<int>(int(i)) : std::nullopt;
    }
    if (!j.is_number_float()) return std::nullopt;
    // Fractions are cut toward zero before the range test, so 2.9 gives 2, -2.9 gives -2, and
    // 2147483647.5 still fits.
    double d = std::trunc(j.get<double>());
    return std::isfinite(d) && d >= lo && d <= hi ? std::optional<int>(int(d)) : std::nullopt;
}
template <> std::optional<float> dataAs<float>(const json& j) { return number(j); }
// Numbers and strings are not converted: 0, 1 and "true" are all refused.
template <> std::optional<bool> dataAs<bool>(const json& j) {
    return j.is_boolean() ? std::optional<bool>(j.get<bool>()) : std::nullopt;
}
template <> std::optional<std::string> dataAs<std::string>(const json& j) {
    return j.is_string() ? std::optional<std::string>(j.get<std::string>()) : std::nullopt;
}
template <> std::optional<Vec2> dataAs<Vec2>(const json& j) {
    auto v = numbers<2>(j, 2);
    return v ? std::optional<Vec2>(Vec2{(*v)[0], (*v)[1]}) : std::nullopt;
}
template <> std::optional<Vec3> dataAs<Vec3>(const json& j) {
    // Two entries are enough; [3, 4] becomes (3, 4, 0).
    auto v = numbers<3>(j, 2);
    return v ? std::optional<Vec3>(Vec3{(*v)[0], (*v)[1], (*v)[2]}) : std::nullopt;
}
template <> std::optional<Color> dataAs<Color>(const json& j) {
    auto v = numbers<4>(j, 3);
    // A missing fourth entry would be left at 0, so the array's size decides: [1, 0.5, 0] gets
    // alpha 1.
    return v ? std::optional<Color>(Color{(*v)[0], (*v)[1], (*v)[2], j.size() > 3 ? (*v)[3] : 1.0f}) : std::nullopt;
}

// These phrases complete the "want ..., not ..." message of requireData, so each must describe
// what the matching dataAs accepts.
template <> std::string dataKind<int>() { return "a whole number from -2147483648 to 2147483647"; }
template <> std::string dataKind<float>() { return "a finite number"; }
template <> std::string dataKind<bool>() { return "true or false"; }
template <> std::string dataKind<std::string>() { return "a string"; }
template <> std::string dataKind<Vec2>() { return "[x, y] numbers"; }
template <> std::string dataKind<Vec3>() { return "[x, y] or [x, y, z] numbers"; }
template <> std::string dataKind<Color>() { return "[r, g, b] or [r, g, b, a] numbers"; }

// Turns a refusal by dataAs into an exception that quotes the offending value, shortened.
template <class T> T requireData(const json& j) {
    if (std::optional<T> v = dataAs<T>(j)) return *std::move(v);
    throw std::invalid_argument("want " + dataKind<T>() + ", not " + shortText(j));
}
// The template's body is visible only in this source file, so each type used elsewhere needs its
// instantiation here.
template int requireData<int>(const json&);
template float requireData<float>(const json&);
template bool requireData<bool>(const json&);
template std::string requireData<std::string>(const json&);
template Vec2 requireData<Vec2>(const json&);
template Vec3 requireData<Vec3>(const json&);
template Color requireData<Color>(const json&);

std::string shortText(const json& j) {
    constexpr size_t kLongest = 40;
    // With the replace handler, invalid UTF-8 is substituted; the library's default would throw
    // while an error message is being built.
    std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= kLongest) return text;
    // The limit counts bytes, before the dots. If a character starts at byte 39 and runs on into
    // byte 40, the cut steps back to 39 and drops it whole.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;   // not inside a character
    return text.substr(0, cut) + "...";
}

} // namespace sj
