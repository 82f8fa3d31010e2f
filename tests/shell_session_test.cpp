// A whole session through the game binary on one data folder: a finished picture reaches the album,
// the five-second hold in the options erases it again, and the won star-puzzle pieces stay.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "support/game.h"

using sj::test::GameRun;
using sj::test::runGameBinary;
using sj::test::TempDir;

namespace {

// The "inspect album3" lines of the run, in order.
std::vector<nlohmann::json> albumThreeLooks(const std::string& out) {
    std::vector<nlohmann::json> looks;
    size_t at = 0;
    while ((at = out.find("{\"active\"", at)) != std::string::npos) {
        size_t end = out.find('\n', at);
        nlohmann::json j = nlohmann::json::parse(out.substr(at, end - at), nullptr, false);
        if (!j.is_discarded() && j.value("name", "") == "album3") looks.push_back(j);
        at = end;
    }
    return looks;
}

} // namespace

TEST(ShellSession, FinishedPictureShowsInTheAlbumUntilTheHoldErasesItAndStarPiecesStay) {
    TempDir dir;
    std::string dump = (dir.path() / "prefs.json").string();
    std::filesystem::path script = std::filesystem::path(SJ_TEST_DATA).parent_path() / "scripts" / "shell-session.txt";
    GameRun r = runGameBinary("--headless --seed 3 --assets " SJ_DATA_DIR " --data-dir " + dir.path().string() + " --pref PrivasyShow=1" +
                    " --pref zapisPuzel11013=1 --dump-prefs " + dump + " --script " + script.string());
    ASSERT_EQ(r.code, 0) << r.out;

    std::vector<nlohmann::json> looks = albumThreeLooks(r.out);
    ASSERT_EQ(looks.size(), 2u) << r.out;
    EXPECT_EQ(looks[0]["sprite"], "pictures/3/all") << "picture 3 was finished in the game";
    EXPECT_EQ(looks[1]["sprite"], "pictures/3/silhouette") << "the hold erased it";

    nlohmann::json prefs = nlohmann::json::parse(std::ifstream(dump));
    int finished = 0, starPieces = 0;
    for (auto& [key, value] : prefs.items()) {
        finished += key.starts_with("puzzleNewobrazek");
        starPieces += key.starts_with("zapisPuzel110");
    }
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(prefs.contains("zapisPuzel11013"));
    EXPECT_EQ(starPieces, 2) << "the piece won from the star in this session is kept too";
    EXPECT_EQ(prefs.value("nrObrazkaPuzzleNew", -1), 3);
}
