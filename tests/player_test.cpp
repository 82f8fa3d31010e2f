// The scripted player as a separate process: the command line, the script commands, the screenshot, the
// prefs dump and the exit code of a line it cannot run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include "support/game.h"

using namespace sj::test;

namespace {

// The unnamed stream closes at the end of its statement, so the text is on disk before a child
// process opens the file. An existing file of that name is overwritten, which lets the loops below
// use one name again and again.
std::string write(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = (dir.path() / name).string();
    std::ofstream(path) << text;
    return path;
}

} // namespace

TEST(ScriptedPlayer, RunsAScriptWritesScreenshotAndPrefsDump) {
    TempDir dir;
    std::string shot = (dir.path() / "shot.png").string();
    // The last line is no command, yet the run has to end with code 0: nothing after quit may
    // count as a bad line, even though a script is checked before it runs.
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
    // The 10 goes in through --pref and has to come back out of the dump as a number, so one run
    // covers both options.
    GameRun r = runGameBinary("--headless --assets " + Game::testData().string() + " --scene engine_test --data-dir " +
                    dir.path().string() + " --script " + script + " --pref lpPiecesPuzzleNew=10 --dump-prefs " + dump);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
    // The output mixes log lines with what inspect prints. The search relies on "active" being the
    // first key and on the object standing on one line, since the cut runs to the next line break.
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
    // Each reason starts at the colon after the script's name, so the number is the line in the
    // file. Blank lines count: the tap after an empty second line is reported as 3. An inactive
    // object gets the same answer as one that does not exist. Words such as nan and 1e300 can be
    // read as numbers, so they have to be refused by range. The 500 in the resize case is five
    // widths of the 100 pixel window set just before it.
    struct Case { std::string script, reason; } cases[] = {
        {"wait 0.1\njump 3\n", ":2: unknown command"},
        {"tap nobody\n", ":1: no active object \"nobody\""},
        {"wait 0.1\n\ntap hidden\n", ":3: no active object \"hidden\""},
        {"wait 0.1\npress nan nan\n", ":2: press needs X Y or an active object"},
        {"move 1e9 5\n", ":1: point 1e9,5 is more than 4 window sizes away"},
        {"wait 0.1\nresize 100 100\npress 500 10\n", ":3: point 500,10 is more than 4 window sizes away"},
        {"tap 5,nan\n", ":1: \"5,nan\" is not a point X,Y in pixels"},
        {"release 5\n", ":1: release takes nothing or X Y"},
        {"wait 1e300\n", ":1: wait needs seconds (from 0 to 14400)"},
        {"wait -1\n", ":1: wait needs seconds (from 0 to 14400)"},
        {"wait nan\n", ":1: wait needs seconds (from 0 to 14400)"},
        {"wait 1 2\n", ":1: wait needs seconds"},
        {"drag btn box 1e10\n", ":1: drag takes seconds (from 0 to 14400)"},
        {"hold btn -3\n", ":1: hold needs seconds (from 0 to 14400)"},
        {"resize 100000 100\n", ":1: resize needs a width and a height in pixels"},
        {"key Tabulator\n", ":1: unknown key \"Tabulator\""},
        {"key Shift+Space\n", ":1: unknown key \"Shift+Space\""},
        {"button Z\n", ":1: unknown gamepad button \"Z\""},
        {"button\n", ":1: button needs a gamepad button"},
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

// Every line is read before the first one runs: a bad line late in a script stops it before its screenshot.
TEST(ScriptedPlayer, ChecksTheWholeScriptBeforeRunningIt) {
    TempDir dir;
    std::string shot = (dir.path() / "shot.png").string();
    // The bad line can be recognised from its text alone, without a scene, and it stands last so
    // that the screenshot would already exist if lines ran as they were read.
    std::string script = write(dir, "late.txt", "screenshot " + shot + "\nwait 1\nwait forever\n");
    GameRun r = runGameBinary("--headless --assets " + Game::testData().string() + " --scene engine_test --data-dir " +
                              dir.path().string() + " --script " + script);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find(":3: wait needs seconds"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "nothing ran";
    // Loading engine_test in the game binary logs this message, as the other tests expect, so its
    // absence shows that the script was refused before the scene was loaded.
    EXPECT_EQ(r.out.find("Unknown component type"), std::string::npos) << "the scene was not even loaded";
}

TEST(ScriptedPlayer, RejectsABadCommandLine) {
    // A bare --headless is refused here, while the other tests pass it together with a --script.
    for (const char* args : {"--size 12", "--pref novalue", "--headless", "--seed x", "--size 100000x100", "--size 0x0",
                             "--quit-after nan", "--quit-after -1", "--quit-after 1e300"})
        EXPECT_EQ(runGameBinary(args).code, 2) << args;
}

// What the run would write to or read from is checked before the game starts: one line saying why, code 2.
TEST(ScriptedPlayer, RejectsFilesItCannotWriteOrRead) {
    TempDir dir;
    const std::string d = dir.path().string();
    std::string script = write(dir, "quit.txt", "quit\n");
    // A fifo exists and its mode lets the owner read and write, so only its kind can be the reason
    // to refuse it. Simply opening one can block until another process opens the other end, and
    // the run would hang instead of ending with code 2.
    ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    // The paths cover a missing folder, a folder where a file is needed, a fifo and a missing
    // file.
    struct Case { std::string args, line; } cases[] = {
        {"--script " + script + " --dump-prefs " + d + "/missing/prefs.json", "cannot write the prefs dump " + d + "/missing/prefs.json"},
        {"--script " + script + " --dump-prefs " + d, "cannot write the prefs dump " + d},
        {"--script " + script + " --log " + d + "/missing/log.txt", "cannot write the log " + d + "/missing/log.txt"},
        {"--script " + script + " --log " + d + "/fifo", "cannot write the log " + d + "/fifo"},
        {"--script " + d, "cannot read script " + d},
        {"--script " + d + "/fifo", "cannot read script " + d + "/fifo"},
        {"--script " + d + "/none.txt", "cannot read script " + d + "/none.txt"},
    };
    for (const Case& c : cases) {
        GameRun r = runGameBinary("--headless --assets " + Game::testData().string() + " --scene engine_test --data-dir " + d + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find("starry-jigsaw: " + c.line), std::string::npos) << r.out;
        // A single line break in the whole output also rules out the log lines that loading this
        // scene would add.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
    }
}

// A key that is not UTF-8 (a store edited by hand, a --pref from a shell) still gives a whole JSON dump.
TEST(ScriptedPlayer, DumpsPrefsWhoseKeysAreNotUtf8) {
    TempDir dir;
    std::string script = write(dir, "quit.txt", "quit\n");
    std::string dump = (dir.path() / "prefs.json").string();
    expectLog("Unknown component type \"probe\"");   // the game binary has no test components
    // The shell runs the printf, which yields the letter k and the byte 0xFF, a byte that never
    // occurs in UTF-8. The double quotes keep the result one argument.
    GameRun r = runGameBinary("--headless --assets " + Game::testData().string() + " --scene engine_test --data-dir " +
                              dir.path().string() + " --script " + script + " --pref \"$(printf 'k\\377')=3\" --dump-prefs " + dump);
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream in(dump);
    nlohmann::json prefs = nlohmann::json::parse(in);
    // EF BF BD is U+FFFD, the replacement character, in UTF-8: the bad byte is replaced while the
    // k and the value stay.
    EXPECT_EQ(prefs["k\xEF\xBF\xBD"], 3) << prefs.dump();
}

// A script reads the gate's question and answers like a parent: inspect shows each control's text (empty
// for an object without one), and a second run with the same seed types the sum and opens the address.
TEST(ScriptedPlayer, InspectShowsTextsSoAScriptCanReadAndPassTheGrownUpsGate) {
    TempDir dir;
    // Both runs go through here, so they share the seed and the steps that bring up the gate. Only
    // then does the sum read in the first run answer the question asked in the second.
    auto play = [&](const std::string& lines) {
        std::string script = write(dir, "gate.txt", "click btnDeveloper\nwait 1\n" + lines);
        return runGameBinary("--headless --assets " SJ_DATA_DIR " --scene menu --seed 5 --pref PrivasyShow=1 --data-dir " + dir.path().string() +
                             " --script " + script, "env SJ_DEVELOPER_URL=https://example.org/maker");
    };
    std::string inspectKeys;
    for (const char* key : {"gateDigit0", "gateDigit1", "gateDigit2", "gateDigit3", "gateDigit4", "gateDigit5", "gateDigit6",
                            "gateDigit7", "gateDigit8", "gateDigit9", "gateEnter"})
        inspectKeys += std::string("inspect ") + key + "\n";
    GameRun read = play("inspect gateQuestion\n" + inspectKeys + "inspect btnDeveloper\ninspect ball\n");
    ASSERT_EQ(read.code, 0) << read.out;
    std::map<std::string, std::string> texts, keyShowing;
    std::istringstream lines(read.out);
    // Only lines that open with a brace come from inspect; the rest is log output and is passed
    // over.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{", 0) == 0) {
            nlohmann::json j = nlohmann::json::parse(line);
            texts[j["name"]] = j["text"];
            // Keys are looked up by the text they show, not by the digit in their name, so the
            // test does not depend on which key carries which digit.
            if (j["name"].get<std::string>().rfind("gate", 0) == 0) keyShowing[j["text"]] = j["name"];
        }
    EXPECT_EQ(texts["btnDeveloper"], "Starry Jigsaw");
    // Counted before it is read, because operator[] would add an empty text for a missing ball and
    // the next check would pass for nothing.
    EXPECT_EQ(texts.count("ball"), 1u);
    EXPECT_EQ(texts["ball"], "");
    int first = 0, second = 0;
    ASSERT_EQ(std::sscanf(texts["gateQuestion"].c_str(), "%d + %d", &first, &second), 2) << texts["gateQuestion"];
    std::string right;
    // With a question of 7 + 5 this walks through "12=" and writes three clicks: the keys showing
    // 1, 2 and =. The count guards against a missing key, which would otherwise give a click
    // without a name.
    for (char d : std::to_string(first + second) + "=") {
        ASSERT_EQ(keyShowing.count(std::string(1, d)), 1u) << "no key shows " << d;
        right += "click " + keyShowing[std::string(1, d)] + "\n";
    }
    GameRun pass = play(right);
    ASSERT_EQ(pass.code, 0) << pass.out;
    // The leading line break makes sure that open starts a line of its own, and the address is the
    // one handed over in the environment.
    EXPECT_NE(pass.out.find("\nopen https://example.org/maker"), std::string::npos) << pass.out;
}
