// The credits a parent can read from the options screen: every third-party source with its licence,
// laid out page by page in letters large enough for a phone, and one plain line when the file is missing.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "shell/CreditsPanel.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "support/game.h"
#include "support/text_fit.h"
#include "platform/view.h"

using sj::test::Game;
using sj::test::TempDir;

TEST(ShellCredits, TheOptionsScreenShowsTheCreditsPageByPage) {
    Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}});
    game.frames(2);
    EXPECT_EQ(game.find("creditsPanel"), nullptr);
    game.click("btnCredits");
    ASSERT_NE(game.find("creditsPanel"), nullptr);
    const std::string& text = game.get("creditsText").control()->text;
    EXPECT_NE(text.find("Microsoft Corporation"), std::string::npos) << text;
    CreditsPanel& c = *game.get("credits").get<CreditsPanel>();
    ASSERT_GE(c.pageCount(), 3) << "the full licence texts are there";
    std::string first = text;
    for (int i = 0; i < c.pageCount() + 2; ++i) game.click("btnCreditsNext");
    EXPECT_EQ(c.page(), c.pageCount() - 1) << "the last page is the end";
    EXPECT_NE(game.get("creditsText").control()->text, first);
    game.click("btnCreditsClose");
    EXPECT_EQ(game.find("creditsPanel"), nullptr);
    game.click("btnCredits");
    EXPECT_EQ(c.page(), 0) << "opening again starts at the top";
}

TEST(ShellCredits, AMissingCreditsFileShowsOnePlainLine) {
    TempDir copy;
    std::vector<std::filesystem::path> dirs = {"scenes", "templates", "fonts", "texts"};
    for (const sj::ImageSet& set : sj::imageSets)
        for (const char* images : {"ui", "art"}) dirs.push_back(std::filesystem::path(set.folder) / images);
    for (const std::filesystem::path& dir : dirs) {
        std::filesystem::create_directories((copy.path() / dir).parent_path());
        std::filesystem::copy(std::filesystem::path(SJ_DATA_DIR) / dir, copy.path() / dir, std::filesystem::copy_options::recursive);
    }
    sj::test::expectLog("Missing sound");   // the copy leaves the sounds out too
    Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}, .assets = copy.path()});
    game.frames(2);
    game.click("btnCredits");
    EXPECT_TRUE(game.logged("credits: no CREDITS file"));
    EXPECT_NE(game.get("creditsText").control()->text.find("missing"), std::string::npos);
}

// Laid out for a parent: the headings without the file's underlines, on a backdrop over the whole window
// that takes every press, so no button of the options screen shows through or reacts.
TEST(ShellCredits, TheCreditsStandOnABackdropOverTheWholeScreenWithoutUnderlines) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}, .width = w, .height = h});
        game.frames(2);
        game.click("btnCredits");
        CreditsPanel& c = *game.get("credits").get<CreditsPanel>();
        for (int page = 0; page < c.pageCount(); ++page) {
            const std::string& text = game.get("creditsText").control()->text;
            EXPECT_EQ(text.find("==="), std::string::npos) << text;
            EXPECT_EQ(text.find("\n---"), std::string::npos) << text;
            game.click("btnCreditsNext");
        }
        sj::Engine& e = game.engine();
        sj::ScreenRect backdrop = e.controls().rect(game.get("creditsPanel"));
        EXPECT_TRUE(backdrop.x <= 0 && backdrop.y <= 0 && backdrop.x + backdrop.w >= w && backdrop.y + backdrop.h >= h);
        for (const char* beneath : {"btnMenu", "btnMusic", "btnBedtime"}) {
            sj::Vec2 at = e.controls().rect(game.get(beneath)).centre();
            sj::SceneObject* top = e.controls().topmostAt(at);
            bool inPanel = false;
            for (sj::SceneObject* o = top; o; o = o->parent()) inPanel = inPanel || o->name() == "creditsPanel";
            EXPECT_TRUE(inPanel) << beneath << " shows through the credits";
        }
        game.click("btnCreditsClose");
        EXPECT_EQ(game.find("creditsPanel"), nullptr);
    }
}

// Large enough for a parent on a phone: on a 6.5-inch 2400x1080 screen (about 405 pixels an inch) a capital,
// about seven tenths of the font size, is at least 2.5 mm tall; and every page fits its text box.
TEST(ShellCredits, EveryPageFitsItsBoxInLettersAParentReadsOnAPhone) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}, .width = w, .height = h, .render = true});
        game.frames(2);
        game.click("btnCredits");
        sj::Control& text = *game.get("creditsText").control();
        if (w == 2400) {
            double capitalMm = 0.7 * text.fontSize * game.engine().view().canvasScale() / 405.0 * 25.4;
            EXPECT_GE(capitalMm, 2.5);
        }
        CreditsPanel& c = *game.get("credits").get<CreditsPanel>();
        for (int page = 0; page < c.pageCount(); ++page) {
            EXPECT_EQ(sj::test::overflowOf(game, "creditsText", text.text), "") << "page " << page;
            game.click("btnCreditsNext");
        }
    }
}

namespace {
bool overlap(const sj::ScreenRect& a, const sj::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The headings of the game's CREDITS file: the lines underlined on the line below them.
std::vector<std::string> fileHeadings() {
    std::ifstream in(std::filesystem::path(SJ_DATA_DIR) / "CREDITS");
    std::vector<std::string> lines, headings;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i + 1].size() >= 3 && lines[i + 1].find_first_not_of(lines[i + 1][0]) == std::string::npos &&
            (lines[i + 1][0] == '=' || lines[i + 1][0] == '-'))
            headings.push_back(lines[i]);
    return headings;
}
} // namespace

// Headings that read as headings: each page shows its section's heading above its lines in larger letters,
// every heading of the file shows on some page and none stands among the lines, and both boxes fit their
// words and stay clear of the panel's buttons at every screen shape.
TEST(ShellCredits, EachPageShowsItsSectionsHeadingInLargerLettersAboveItsLines) {
    const std::vector<std::string> headings = fileHeadings();
    ASSERT_GE(headings.size(), 3u);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1080, 2400}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}, .width = w, .height = h, .render = true});
        game.frames(2);
        game.click("btnCredits");
        sj::Engine& e = game.engine();
        const sj::Control& heading = *game.get("creditsHeading").control();
        const sj::Control& body = *game.get("creditsText").control();
        EXPECT_GT(heading.fontSize, body.fontSize);
        sj::ScreenRect headingBox = e.controls().rect(game.get("creditsHeading")), bodyBox = e.controls().rect(game.get("creditsText"));
        EXPECT_LE(headingBox.y + headingBox.h, bodyBox.y + 0.5f) << "the heading stands above the lines";
        for (const char* button : {"btnCreditsPrev", "btnCreditsNext", "btnCreditsClose"})
            for (const sj::ScreenRect& box : {headingBox, bodyBox})
                EXPECT_FALSE(overlap(box, e.controls().rect(game.get(button)))) << button;
        std::string shownHeadings;
        CreditsPanel& c = *game.get("credits").get<CreditsPanel>();
        for (int page = 0; page < c.pageCount(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            EXPECT_FALSE(heading.text.empty());
            shownHeadings += heading.text + "\n";
            EXPECT_EQ(sj::test::overflowOf(game, "creditsHeading", heading.text), "");
            std::istringstream lines(body.text);
            for (std::string line; std::getline(lines, line);)
                EXPECT_EQ(std::find(headings.begin(), headings.end(), line), headings.end()) << line << " among the lines";
            game.click("btnCreditsNext");
        }
        for (const std::string& title : headings) EXPECT_NE(shownHeadings.find(title), std::string::npos) << title;
    }
}
