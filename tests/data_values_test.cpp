// The checked conversions from data: each type takes exactly its own values, every number only within range,
// at the edges of the range and just past them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/internal/data_file.h"
#include "platform/internal/data_values.h"

namespace {
using nlohmann::json;

// Fractions are cut towards zero before the range counts: 2147483647.5 gives 2147483647, while
// 2147483648.0 is refused. 18446744073709551615 is the largest unsigned 64-bit value, which a
// careless cast to a signed type would turn into -1.
TEST(DataValues, AnIntIsAnyNumberWithinIntsRange) {
    // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int,
    // so its negation would have a wider type.
    struct Case { const char* text; std::optional<int> want; } cases[] = {
        {"7", 7}, {"-7", -7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"18446744073709551615", std::nullopt},
        {"-9223372036854775808", std::nullopt}, {"2.9", 2}, {"-2.9", -2}, {"2147483647.5", 2147483647},
        {"2147483648.0", std::nullopt}, {"1e300", std::nullopt}, {"-1e300", std::nullopt},
        {"true", std::nullopt}, {"\"5\"", std::nullopt}, {"null", std::nullopt}, {"[5]", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(sj::dataAs<int>(json::parse(c.text)), c.want) << c.text;
}

// The largest float is about 3.4028e38, so 3.4e38 passes and 3.5e38 does not, though both are
// ordinary doubles.
TEST(DataValues, AFloatIsAFiniteNumberWithinFloatsRange) {
    EXPECT_EQ(sj::dataAs<float>(json::parse("1.5")), 1.5f);
    EXPECT_EQ(sj::dataAs<float>(json::parse("-3")), -3.0f);
    EXPECT_EQ(sj::dataAs<float>(json::parse("3.4e38")), 3.4e38f);
    for (const char* bad : {"3.5e38", "-1e300", "false", "\"1\"", "null", "{}"})
        EXPECT_EQ(sj::dataAs<float>(json::parse(bad)), std::nullopt) << bad;
}

TEST(DataValues, VectorsAndColoursNeedEnoughNumbersAndEveryOneInRange) {
    // Two numbers are enough for a Vec3, and the missing z becomes 0.
    EXPECT_EQ(sj::dataAs<sj::Vec3>(json::parse("[1, 2]"))->z, 0.0f);
    EXPECT_EQ(sj::dataAs<sj::Color>(json::parse("[0.1, 0.2, 0.3]"))->a, 1.0f);
    EXPECT_EQ(sj::dataAs<sj::Vec2>(json::parse("[1, 2, 3]"))->y, 2.0f) << "extra entries are left alone";
    for (const char* bad : {"[1]", "[1, \"2\"]", "[1, 1e300]", "{\"x\": 1}", "5"}) {
        EXPECT_EQ(sj::dataAs<sj::Vec2>(json::parse(bad)), std::nullopt) << bad;
        EXPECT_EQ(sj::dataAs<sj::Vec3>(json::parse(bad)), std::nullopt) << bad;
    }
    EXPECT_EQ(sj::dataAs<sj::Color>(json::parse("[1, 1]")), std::nullopt);
    // Alpha may be left out, but a fourth entry that is present must be a number; null does not
    // fall back to 1.
    EXPECT_EQ(sj::dataAs<sj::Color>(json::parse("[1, 1, 1, null]")), std::nullopt);
}

TEST(DataValues, RequireSaysWhatItWantedAndWhatItGot) {
    try {
        sj::requireData<bool>(json::parse("\"yes\""));
        FAIL() << "a string is no bool";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "want true or false, not \"yes\"");
    }
}

TEST(DataValues, ALongOrBrokenValueIsShownShortAndAsText) {
    // In quotes the text has 102 characters; the first 40 stay, the opening quote and 39 letters,
    // and the dots follow.
    EXPECT_EQ(sj::shortText(json(std::string(100, 'a'))), "\"" + std::string(39, 'a') + "...");
    // cut before a two-byte character rather than through it
    EXPECT_EQ(sj::shortText(json(std::string(38, 'a') + "\xC3\xA9" + "tail")), "\"" + std::string(38, 'a') + "...");
    // The byte FF is not valid UTF-8 and is shown as the replacement character U+FFFD instead of
    // making the output fail.
    EXPECT_EQ(sj::shortText(json(std::string("k\xFF"))), "\"k\xEF\xBF\xBD\"");
}

TEST(DataValues, TheNestingPrescanSkipsBracketsInStrings) {
    EXPECT_EQ(sj::jsonDepth(R"({"a": [1, {"b": "[[[{{"}]})"), 3);
    // An escaped quote does not end its string, but a quote after an escaped backslash does, so
    // the last [2] counts and the depth is 2.
    EXPECT_EQ(sj::jsonDepth(R"(["\"[[", "\\", [2]])"), 2);
    EXPECT_EQ(sj::jsonDepth("5"), 0);
}

} // namespace
