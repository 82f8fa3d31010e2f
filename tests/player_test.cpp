// The scripted player as a separate process: the command line, the script commands, the screenshot, the
// prefs dump and the exit code of a line it cannot run.
#include <gtest/gtest.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "support/game.h"

using namespace sj::test;

namespace {

std::string write(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = (dir.path() / name).string();
    std::ofstream(path) << text;
    return path;
}

} // namespace

TEST(ScriptedPlayer, RunsAScriptWritesScreenshotAndPrefsDump) {
    TempDir dir;
    std::string shot = (dir.path() / "shot.png").string();
    std::string script = write(dir, "s.txt",
                               "# a comment line\n"
                               "wait 10\n"
                               "tap btn\n"
                               "click btnArg\n"
                               "drag mover box 0.3\n"
                               "screenshot " + shot + "\n"
                               "inspect hidden\n"
                               "quit\n"
                               "this line is never reached\n");
    std::string dump = (dir.path() / "prefs.json").string();
    // the game binary has no test components, so the test scene's buttons reach nothing; its box has no art
    for (const char* line : {"Unknown component type \"probe\"", "Binding target missing for probe.", "Missing image \"none\""})
        expectLog(line);
    GameRun r = runGameBinary("--headless --assets " + Game::testData().string() + " --scene engine_test --data-dir " +
                    dir.path().string() + " --script " + script + " --pref lpPiecesPuzzleNew=10 --dump-prefs " + dump);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
    auto line = r.out.find("{\"active\":false");
    ASSERT_NE(line, std::string::npos) << r.out;
    nlohmann::json inspected = nlohmann::json::parse(r.out.substr(line, r.out.find('\n', line) - line));
    EXPECT_EQ(inspected["name"], "hidden");
    std::ifstream in(dump);
    nlohmann::json prefs = nlohmann::json::parse(in);
    EXPECT_EQ(prefs["lpPiecesPuzzleNew"], 10);
}

TEST(ScriptedPlayer, StopsWithLineNumberAndCode2OnALineItCannotRun) {
    TempDir dir;
    struct Case { std::string script, reason; } cases[] = {
        {"wait 0.1\njump 3\n", ":2: unknown command"},
        {"tap nobody\n", ":1: no active object \"nobody\""},
        {"wait 0.1\n\ntap hidden\n", ":3: no active object \"hidden\""},
    };
    expectLog("Unknown component type \"probe\"");   // the game binary has no test components
    for (const Case& c : cases) {
        std::string script = write(dir, "bad.txt", c.script);
        GameRun r = runGameBinary("--headless --assets " + Game::testData().string() + " --scene engine_test --data-dir " +
                        dir.path().string() + " --script " + script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
    }
}

TEST(ScriptedPlayer, RejectsABadCommandLine) {
    for (const char* args : {"--size 12", "--pref novalue", "--headless", "--seed x"})
        EXPECT_EQ(runGameBinary(args).code, 2) << args;
}
