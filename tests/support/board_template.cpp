// Reading the baked picture templates: each piece's local position, as the board object holds it at home.
#include "support/board_template.h"
#include <gtest/gtest.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include "common/names.h"

namespace sj::test {

namespace {

// Parses the picture's template and searches its top-level children for the exact piece name.
// Parsing is told not to throw, so a missing or malformed file gives a non-object and the result
// is empty.
std::optional<Vec2> homeIn(int picture, int piece) {
    std::ifstream in(std::string(SJ_DATA_DIR) + "/templates/" + templates::picture(picture) + ".json");
    const nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
    if (!t.is_object()) return std::nullopt;
    for (const nlohmann::json& child : t.value("children", nlohmann::json::array()))
        if (child.value("name", "") == "piece" + std::to_string(piece))
            return Vec2{child.at("position").at(0).get<float>(), child.at("position").at(1).get<float>()};
    return std::nullopt;
}

} // namespace

// The failed check does not stop the test; the caller goes on with a default Vec2.
Vec2 templateHome(int picture, int piece) {
    std::optional<Vec2> home = homeIn(picture, piece);
    EXPECT_TRUE(home) << "no piece" << piece << " in the template of picture " << picture;
    return home.value_or(Vec2{});
}

// Tries pictures from 0 upwards, reading each file anew, and passes over those without the piece
// instead of failing.
std::optional<int> pictureWithTopRowHome(int piece) {
    for (int n = 0; n < counts::pictures; ++n)
        if (std::optional<Vec2> home = homeIn(n, piece); home && home->y > 0) return n;
    return std::nullopt;
}

} // namespace sj::test
