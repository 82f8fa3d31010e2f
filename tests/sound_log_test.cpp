// The diagnostic log names every clip as it starts, one line each, so a scripted run can tell which sounds
// a moment of play made.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/log.h"
#include "support/game.h"

using sj::test::Game;

namespace {
// Returns the matching lines in logged order. The result also holds what was logged earlier, so a
// caller that wants one stretch of play notes the size first.
std::vector<std::string> soundLines() {
    std::vector<std::string> out;
    for (const std::string& l : sj::loggedLines())
        if (l.starts_with("sound ")) out.push_back(l);
    return out;
}
// Compares whole lines, so "sound oneOK" does not match a longer clip name that starts the same.
int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}
} // namespace

TEST(SoundLog, EachStartedClipLogsItsNameOnce) {
    struct Case {
        std::vector<std::pair<std::string, int32_t>> prefs;
        const char* what;
    };
    // Both cases expect the same counts: a clip's line has to be logged even when the effects are
    // switched off.
    for (const Case& c : {Case{{}, "effects on"}, Case{{{"soundsOffPuzzle", 1}}, "effects switched off"}}) {
        Game game({.scene = "gra", .prefs = c.prefs, .seed = 5});
        game.frames(1);
        size_t before = soundLines().size();
        game.drag("piece0", "trig0");
        game.drag("piece1", "trig1");
        std::vector<std::string> lines = soundLines();
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
        EXPECT_EQ(count(lines, "sound oneOK"), 2) << c.what;
        // Pieces 2, 3 and 4 complete the board of five, which brings the closing sound and the
        // praise; oneOK then stands at 2 + 3 = 5.
        for (int k = 2; k < 5; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
        lines = soundLines();
        EXPECT_EQ(count(lines, "sound endAll"), 1) << c.what;
        EXPECT_EQ(count(lines, "sound praise_en"), 1) << c.what;
        EXPECT_EQ(count(lines, "sound oneOK"), 5) << c.what;
    }
}
