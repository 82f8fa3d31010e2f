// The files the game lists for its start (the browser's first download) are enough to start it and play its
// first scene, and they leave the rest of the game to the download that follows.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/internal/scene_check.h"
#include "support/game.h"

namespace fs = std::filesystem;
using sj::test::Game;

namespace {

const fs::path kData = SJ_DATA_DIR;

bool listed(const std::vector<std::string>& files, const std::string& prefix) {
    return std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.starts_with(prefix); });
}

// A data folder with only the intro's start files: every image, sound, template or font the intro misses
// there is a complaint in the log, which fails the test.
TEST(StartFiles, TheIntroPlaysFromItsStartFilesAlone) {
    const std::vector<std::string> files = sj::startFiles(kData, "intro");
    sj::test::TempDir only;
    for (const std::string& f : files) {
        fs::create_directories((only.path() / f).parent_path());
        fs::copy_file(kData / f, only.path() / f);
    }
    Game game({.scene = "intro", .render = true, .assets = only.path()});
    for (int i = 0; i < 150; ++i) {
        game.frames(1);
        game.engine().draw();
    }
    EXPECT_EQ(game.engine().world().activeSceneName(), "intro");
    EXPECT_FALSE(listed(files, "scenes/menu")) << "the menu comes with the rest";
    EXPECT_FALSE(listed(files, "images-1080/pictures/")) << "the pictures come with the rest";
}

// What the list holds: no file twice, each a file of the data folder; a scene that is not there lists the
// engine's own files only.
TEST(StartFiles, ListEachFileOfTheDataOnce) {
    for (const char* scene : {"intro", "menu", "no-such-scene"}) {
        SCOPED_TRACE(scene);
        const std::vector<std::string> files = sj::startFiles(kData, scene);
        EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
        EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
        for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(kData / f)) << f;
        EXPECT_EQ(listed(files, std::string("scenes/") + scene + ".json"), std::string(scene) != "no-such-scene");
    }
}

} // namespace
