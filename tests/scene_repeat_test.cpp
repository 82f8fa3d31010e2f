// The repeat form of scene lists: what a rule in the data expands to, and what a malformed rule does.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/internal/scene_repeat.h"

using nlohmann::json;

// Each row pairs a JSON text with the list it must turn into. The test parses the first, expands
// it in place and compares it with the parsed second, so spacing and key order in the texts don't
// matter. A second test feeds in broken rules and expects an exception.
struct Expansion {
    const char* what;
    const char* data;
    const char* expanded;
};

class SceneRepeat : public ::testing::TestWithParam<Expansion> {};

TEST_P(SceneRepeat, ExpandsToTheWrittenOutList) {
    json data = json::parse(GetParam().data);
    sj::expandRepeats(data);
    // A string and a number are never equal here, so the "number" row proves that a lone "{i}"
    // becomes the number 4 while "n{i}" stays text.
    EXPECT_EQ(data, json::parse(GetParam().expanded)) << data.dump();
}

// In the grid row, index 2 with 2 columns falls in column 0, row 1: x = 1 + 0 * 10 = 1, y = 2 + 1
// * -5 = -3, and z is left alone.
INSTANTIATE_TEST_SUITE_P(Forms, SceneRepeat, ::testing::Values(
    Expansion{"strings", R"([{"repeat": 3, "each": "cell{i}"}])", R"(["cell0", "cell1", "cell2"])"},
    Expansion{"from", R"(["a", {"repeat": 2, "from": 7, "each": "p/{i}/{i}"}, "z"])", R"(["a", "p/7/7", "p/8/8", "z"])"},
    Expansion{"number", R"([{"repeat": 2, "from": 4, "each": {"arg": "{i}", "name": "n{i}"}}])",
              R"([{"arg": 4, "name": "n4"}, {"arg": 5, "name": "n5"}])"},
    Expansion{"grid", R"([{"repeat": 3, "columns": 2, "spacing": [10, -5], "each": {"position": [1, 2, 0]}}])",
              R"([{"position": [1.0, 2.0, 0]}, {"position": [11.0, 2.0, 0]}, {"position": [1.0, -3.0, 0]}])"},
    Expansion{"nested", R"({"children": [{"n": [{"repeat": 2, "each": "x{i}"}]}]})", R"({"children": [{"n": ["x0", "x1"]}]})"},
    Expansion{"none", R"({"list": [{"repeat": 0, "each": "x"}], "other": {"repeat": 2}})",
              R"({"list": [], "other": {"repeat": 2}})"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SceneRepeatFaults, AMalformedRepeatThrowsForTheLoaderToReport) {
    for (const char* bad : {R"([{"repeat": -1, "each": "x"}])", R"([{"repeat": 100000000, "each": "x"}])",
                            R"([{"repeat": "ten", "each": "x"}])", R"([{"repeat": 2, "columns": 0, "spacing": [1, 1], "each": {}}])",
                            R"([{"repeat": 2, "columns": 2, "each": {}}])"}) {
        // Parsed outside EXPECT_THROW, so a typing error in a row fails the test instead of
        // passing as the expected fault.
        json data = json::parse(bad);
        EXPECT_THROW(sj::expandRepeats(data), std::exception) << bad;
    }
}
