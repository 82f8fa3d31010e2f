// Expands the "repeat" form of scene data in place, before anything reads the file.
#include "platform/scene_repeat.h"
#include <string>

namespace sj {
namespace {
using nlohmann::json;

constexpr int kMaxCopies = 10000;   // a typo in a count must not hang the load or eat the memory

bool isRepeat(const json& j) { return j.is_object() && j.contains("repeat") && j.contains("each"); }

json substitute(const json& j, int i) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "{i}") return i;
        for (size_t at = s.find("{i}"); at != std::string::npos; at = s.find("{i}", at))
            s.replace(at, 3, std::to_string(i));
        return s;
    }
    if (j.is_array()) {
        json out = json::array();
        for (const json& e : j) out.push_back(substitute(e, i));
        return out;
    }
    if (!j.is_object()) return j;
    json out = json::object();
    for (auto& [key, value] : j.items()) out[key] = substitute(value, i);
    return out;
}

void placeOnGrid(json& copy, const json& r, int k) {
    if (!r.contains("columns")) return;
    int columns = r.at("columns").get<int>();
    if (columns < 1) throw std::out_of_range("repeat columns must be at least 1");
    const json& spacing = r.at("spacing");
    json& p = copy["position"];
    if (!p.is_array()) p = json::array({0, 0, 0});
    p[0] = p.at(0).get<float>() + float(k % columns) * spacing.at(0).get<float>();
    p[1] = p.at(1).get<float>() + float(k / columns) * spacing.at(1).get<float>();
}

json expandOne(const json& r) {
    int count = r.at("repeat").get<int>(), from = r.value("from", 0);
    if (count < 0 || count > kMaxCopies) throw std::out_of_range("repeat count " + std::to_string(count) + " out of range");
    json out = json::array();
    for (int k = 0; k < count; ++k) {
        json copy = substitute(r.at("each"), from + k);
        if (copy.is_object()) placeOnGrid(copy, r, k);
        out.push_back(std::move(copy));
    }
    return out;
}
} // namespace

void expandRepeats(json& data) {
    if (data.is_object()) {
        for (auto& [key, value] : data.items()) expandRepeats(value);
        return;
    }
    if (!data.is_array()) return;
    json out = json::array();
    for (json& element : data) {
        if (!isRepeat(element)) {
            expandRepeats(element);
            out.push_back(std::move(element));
            continue;
        }
        for (json& copy : expandOne(element)) {
            expandRepeats(copy);
            out.push_back(std::move(copy));
        }
    }
    data = std::move(out);
}

} // namespace sj
