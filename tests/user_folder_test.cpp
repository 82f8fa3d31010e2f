// The player's data folder: found from XDG_DATA_HOME, HOME or the user database, and where none can be had the
// run keeps its progress in memory, with one line; the working folder is never used unless the player asks.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "platform/internal/user_folder.h"
#include "support/game.h"
#include "support/log_watch.h"

namespace {

namespace fs = std::filesystem;
using sj::test::TempDir;

// The same name stands twice, one folder inside the other, so a data root of /x/data gives
// /x/data/starry-jigsaw/starry-jigsaw.
const fs::path kGame = fs::path("starry-jigsaw") / "starry-jigsaw";

// Both variables go in as arguments, so no case has to change the test's own environment; a null
// pointer stands for an unset variable and "" for one that is set but empty.
TEST(UserFolder, ComesFromXdgThenHomeThenTheUserDatabase) {
    const fs::path databaseHome = getpwuid(getuid())->pw_dir;
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    for (const Case& c : {
             Case{"XDG_DATA_HOME", "/x/data", "/home/kid", fs::path("/x/data") / kGame},
             Case{"a relative XDG_DATA_HOME is passed over", "data", "/home/kid", fs::path("/home/kid/.local/share") / kGame},
             Case{"HOME", nullptr, "/home/kid", fs::path("/home/kid/.local/share") / kGame},
             Case{"HOME unset", nullptr, nullptr, databaseHome / ".local/share" / kGame},
             Case{"HOME empty", "", "", databaseHome / ".local/share" / kGame},
         }) {
        SCOPED_TRACE(c.name);
        sj::UserFolder folder = sj::userFolderFor(c.xdg, c.home);
        EXPECT_EQ(folder.path, c.expected);
        // Passing over a relative or empty value is not a problem to report, as long as a later
        // source gives a folder.
        EXPECT_EQ(folder.problem, "");
    }
}

// The game run from a fresh working folder without HOME, with a setting written through --pref.
sj::test::GameRun runWithoutHome(const TempDir& work, const std::string& xdg) {
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(work.path() / "wait.txt") << "wait 0.2\n";
    // Changing into the work folder lets the script be named without a path, and makes a file the
    // game wrongly drops in its working folder show up there. HOME is removed for this command
    // only.
    return sj::test::runGameBinary("--headless --scene menu --assets " SJ_DATA_DIR " --pref lpPiecesPuzzleNew=10 --script wait.txt",
                                   "cd " + work.path().string() + " && env -u HOME XDG_DATA_HOME=" + xdg);
}

TEST(UserFolder, WithoutHomeTheStoreIsThePlayersNotTheWorkingFolders) {
    TempDir work, data;
    sj::test::GameRun run = runWithoutHome(work, data.path().string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_FALSE(fs::exists(work.path() / "prefs.sqlite"));
    EXPECT_TRUE(fs::is_regular_file(data.path() / kGame / "prefs.sqlite")) << run.out;
}

// The data root here is an absolute path to a regular file. No folder can be made beneath a file,
// whatever rights the user has, so the store has nowhere to go.
TEST(UserFolder, WithNoUsableFolderTheRunKeepsProgressInMemoryAndSaysSoOnce) {
    TempDir work, data;
    std::ofstream(data.path() / "file") << "not a folder";
    const std::string line = "progress is kept in memory only for this run";
    sj::test::expectLog(line);
    sj::test::GameRun run = runWithoutHome(work, (data.path() / "file").string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_FALSE(fs::exists(work.path() / "prefs.sqlite"));
    // The count covers whatever the run might leave behind, not just prefs.sqlite.
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1) << "only the script is there";
    size_t at = run.out.find(line);
    ASSERT_NE(at, std::string::npos) << run.out;
    // Searching again from one character past the first match finds a repeat anywhere later in the
    // output.
    EXPECT_EQ(run.out.find(line, at + 1), std::string::npos) << run.out;
    EXPECT_NE(run.out.find((data.path() / "file").string()), std::string::npos) << "the line names the folder: " << run.out;
}

} // namespace
