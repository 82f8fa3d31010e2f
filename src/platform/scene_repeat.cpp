// Expands the "repeat" form of scene data in place, before anything reads the file; reads a file so expanded.
#include "platform/internal/scene_repeat.h"
#include <limits>
#include <stdexcept>
#include <string>
#include "platform/internal/data_values.h"

namespace sj {
namespace {
using nlohmann::json;

constexpr int kMaxCopies = 10000;   // a typo in a count must not hang the load or eat the memory
// All copies of a file together, counted as values plus string bytes: nested repeats multiply, so each count
// alone cannot bound them (the largest shipped file expands to about 12,000).
constexpr size_t kMaxExpanded = 200'000;

// One running total is passed by reference through a whole file's expansion, so nested repeats
// draw on the same limit.
struct Expansion {
    size_t made = 0;
    void add(size_t amount) {
        made += amount;
        if (made > kMaxExpanded) throw std::out_of_range("repeats expand to more than " + std::to_string(kMaxExpanded) + " values");
    }
};

// Both keys are needed; an object with only one of them is treated as ordinary data.
bool isRepeat(const json& j) { return j.is_object() && j.contains("repeat") && j.contains("each"); }

json substitute(const json& j, int i, Expansion& budget) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        budget.add(1 + s.size());
        // A string that is exactly "{i}" becomes a number, so it can fill numeric fields; with i =
        // 3, "crate {i}" becomes the text "crate 3".
        if (s == "{i}") return i;
        for (size_t at = s.find("{i}"); at != std::string::npos; at = s.find("{i}", at))
            s.replace(at, 3, std::to_string(i));
        return s;
    }
    budget.add(1);
    if (j.is_array()) {
        json out = json::array();
        for (const json& e : j) out.push_back(substitute(e, i, budget));
        return out;
    }
    if (!j.is_object()) return j;
    json out = json::object();
    // Only values are substituted; keys are copied as they are.
    for (auto& [key, value] : j.items()) out[key] = substitute(value, i, budget);
    return out;
}

// Offsets a copy from its own position by its index k, not by its substituted number. With 3
// columns and spacing 2, 1.5, copy k = 4 lands in column 1, row 1, so it moves by 2 and 1.5.
// Elements of position after the second are left alone.
void placeOnGrid(json& copy, const json& r, int k) {
    if (!r.contains("columns")) return;
    int columns = requireData<int>(r.at("columns"));
    if (columns < 1) throw std::out_of_range("repeat columns must be at least 1");
    Vec2 spacing = requireData<Vec2>(r.at("spacing"));
    json& p = copy["position"];
    if (!p.is_array()) p = json::array({0, 0, 0});
    Vec2 at = requireData<Vec2>(p);
    p[0] = at.x + float(k % columns) * spacing.x;
    p[1] = at.y + float(k / columns) * spacing.y;
}

json expandOne(const json& r, Expansion& budget) {
    int count = requireData<int>(r.at("repeat"));
    int from = r.contains("from") ? requireData<int>(r.at("from")) : 0;
    if (count < 0 || count > kMaxCopies) throw std::out_of_range("repeat count " + std::to_string(count) + " out of range");
    // Keeps from + k from overflowing. The count must have passed its range check first, or the
    // subtraction could itself overflow.
    if (from > std::numeric_limits<int>::max() - count) throw std::out_of_range("repeat numbers run past " + std::to_string(std::numeric_limits<int>::max()));
    json out = json::array();
    for (int k = 0; k < count; ++k) {
        json copy = substitute(r.at("each"), from + k, budget);
        if (copy.is_object()) placeOnGrid(copy, r, k);
        out.push_back(std::move(copy));
    }
    return out;
}

// Repeats are recognised only as elements of a list, where their copies take the element's place
// in order.
void expand(json& data, Expansion& budget) {
    if (data.is_object()) {
        for (auto& [key, value] : data.items()) expand(value, budget);
        return;
    }
    if (!data.is_array()) return;
    json out = json::array();
    for (json& element : data) {
        if (!isRepeat(element)) {
            expand(element, budget);
            out.push_back(std::move(element));
            continue;
        }
        for (json& copy : expandOne(element, budget)) {
            // Expands repeats in lists inside the copy. The outer number has by then replaced each
            // "{i}" in their values too.
            expand(copy, budget);
            out.push_back(std::move(copy));
        }
    }
    data = std::move(out);
}
} // namespace

void expandRepeats(json& data) {
    Expansion budget;
    expand(data, budget);
}

DataFile readSceneData(const std::filesystem::path& file) {
    DataFile read = readDataFile(file);
    if (!read.data) return read;
    try {
        expandRepeats(*read.data);
    } catch (const std::exception& e) {
        // A failed expansion is reported as a file found but without data, so callers log it as
        // unreadable.
        return {true, std::nullopt, e.what()};
    }
    return read;
}

} // namespace sj
