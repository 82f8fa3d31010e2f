// The credits a parent can read from the options screen: every third-party source with its licence,
// page by page, and one plain line when the file is missing.
#include <gtest/gtest.h>
#include <filesystem>
#include "shell/CreditsPanel.h"
#include "support/game.h"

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
