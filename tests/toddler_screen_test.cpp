// Screen shapes and resizes: every scene keeps a 4:3 width on narrow screens and refits at once when the window
// changes size; the scripted player's resize command and the window-pixel centre that inspect reports.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "platform/engine.h"
#include "platform/controls.h"
#include "platform/view.h"
#include "platform/world.h"
#include "platform/internal/script_player.h"
#include "shell/ScreenFit.h"
#include "support/game.h"

namespace {

using sj::Vec2;
using sj::test::Game;

// The world width and height the main camera shows.
Vec2 visibleWorld(sj::Engine& e) {
    // Window y runs down and world y runs up, so the bottom left pixel gives the low corner and
    // the top right pixel the high one; both differences come out positive.
    Vec2 lo = e.view().screenToWorld({0, e.view().screenSize().y}), hi = e.view().screenToWorld({e.view().screenSize().x, 0});
    return {hi.x - lo.x, hi.y - lo.y};
}

TEST(ToddlerScreen, EverySceneKeepsItsWidthOnANarrowScreenAndRefitsAtEachResize) {
    for (const char* scene : {"intro", "menu", "opcje", "gra", "album", "loading", "puzel"}) {
        Game game({.scene = scene, .prefs = {{"PrivasyShow", 1}, {"nrAdsActivated", 1}}, .width = 1024, .height = 768});
        game.frames(1);
        ASSERT_EQ(game.engine().world().activeSceneName(), scene);
        // The reference is taken at 1024x768, which is exactly 4:3, before any resize.
        const Vec2 fourByThree = visibleWorld(game.engine());
        struct Step { int width, height; };
        // All steps run in the same game, so each refit starts from the one before. Ending on
        // 1024x768 again shows that the sizes don't drift.
        for (Step s : {Step{1080, 2400}, Step{768, 1024}, Step{1000, 1000}, Step{1024, 768}}) {
            std::string what = std::string(scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
            game.run("resize " + std::to_string(s.width) + " " + std::to_string(s.height));
            Vec2 view = visibleWorld(game.engine());
            EXPECT_NEAR(view.x, fourByThree.x, 1e-3f) << what << ": the width a 4:3 screen shows";
            EXPECT_NEAR(view.x / view.y, float(s.width) / float(s.height), 1e-3f) << what;
        }
    }
}

TEST(ToddlerScreen, FourByThreeAndWiderKeepTheirSizesAfterAResize) {
    // gameSize is the camera size expected in the gra scene; menuWalls names the one wall set of
    // the three that should be active in the menu.
    struct Case { int width, height; float gameSize; const char* menuWalls; };
    // Wider windows have fixed sizes, while a narrow one grows the 4:3 size to keep its width:
    // 1080x2400 gives 5 * 4 / 3 * 2400 / 1080, about 14.81.
    const Case cases[] = {{1280, 720, 4.0f, "kolider1"}, {2400, 1080, 4.0f, "kolider1"}, {1280, 800, 4.2f, "kolider3"},
                          {1024, 768, 5.0f, "kolider2"}, {1080, 2400, 5.0f * 4 / 3 * 2400 / 1080, "kolider2"}};
    for (const Case& c : cases) {
        std::string size = std::to_string(c.width) + " " + std::to_string(c.height);
        // The square start matches none of the cases, so the expected size has to come from the
        // resize and not from the scene's start.
        Game game({.scene = "gra", .prefs = {{"PrivasyShow", 1}, {"nrAdsActivated", 1}}, .width = 1500, .height = 1500});
        game.frames(1);
        game.run("resize " + size);
        EXPECT_FLOAT_EQ(game.get("Main Camera").camera()->size, c.gameSize) << size;
        Game menu({.scene = "menu", .prefs = {{"PrivasyShow", 1}, {"nrAdsActivated", 1}}, .width = 1500, .height = 1500});
        menu.frames(1);
        menu.run("resize " + size);
        // Cross-multiplying tests for narrower than 4:3 without rounding: 1024 * 3 equals 768 * 4,
        // so that window is not narrow and keeps 5. Unlike the gra scene, the menu stays at 5 on
        // every wider case.
        EXPECT_FLOAT_EQ(menu.get("Main Camera").camera()->size, c.width * 3 < c.height * 4 ? 5.0f * 4 / 3 * c.height / c.width : 5.0f) << size;
        for (const char* walls : {"kolider1", "kolider2", "kolider3"})
            EXPECT_EQ(menu.get(walls).activeSelf(), std::string(walls) == c.menuWalls) << size << " " << walls;
    }
}

// The comparisons are strict, so rectangles that merely share an edge do not count as overlapping.
bool overlap(const sj::ScreenRect& a, const sj::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The menu's and the options' own controls at every screen shape: each wholly in the window and below the banner
// strip, none over another, and the options' privacy button no smaller than the switches beside it.
TEST(ToddlerScreen, TheMenuAndOptionsControlsStayInTheWindowApartAtEveryScreenShape) {
    struct Screen { const char* scene; std::vector<std::string> controls; };
    const Screen screens[] = {
        {"menu", {"btnPlay", "btnAlbum", "btnStarPuzzle", "toggleBaby", "toggleKid", "btnOptions", "btnQuit", "btnDeveloper"}},
        {"opcje", {"btnMusic", "btnChangeMusic", "btnSounds", "toggleAuto", "toggleEasyTouch", "btnReset", "btnPrivacy", "btnSwitchStep",
                   "btnMenu", "btnCredits"}}};
    struct Shape { int width, height; };
    for (const Screen& screen : screens)
        for (Shape s : {Shape{1080, 2400}, Shape{768, 1024}, Shape{1000, 1000}, Shape{1024, 768}, Shape{1280, 800},
                        Shape{1280, 720}, Shape{2400, 1080}}) {
            SCOPED_TRACE(std::string(screen.scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
            Game game({.scene = screen.scene, .prefs = {{"PrivasyShow", 1}, {"nrAdsActivated", 1}}, .width = s.width, .height = s.height});
            game.frames(1);
            sj::Engine& e = game.engine();
            // The strip is given in canvas units and scaled to pixels, because the control
            // rectangles below are in window pixels.
            float strip = 70 * e.view().canvasScale();
            std::vector<sj::ScreenRect> rects;
            for (const std::string& name : screen.controls) {
                sj::SceneObject& control = game.get(name);
                EXPECT_TRUE(control.activeInHierarchy()) << name;
                sj::ScreenRect r = e.controls().rect(control);
                EXPECT_GE(r.x, 0) << name;
                EXPECT_GE(r.y, strip - 0.5f) << name << " reaches into the banner strip";
                EXPECT_LE(r.x + r.w, float(s.width)) << name;
                EXPECT_LE(r.y + r.h, float(s.height)) << name;
                // Only controls already measured are in rects, so each pair is compared once. One
                // rectangle is pushed per name, which keeps j valid as an index into
                // screen.controls for the message.
                for (size_t j = 0; j < rects.size(); ++j)
                    EXPECT_FALSE(overlap(r, rects[j])) << name << " overlaps " << screen.controls[j];
                rects.push_back(r);
            }
            if (std::string(screen.scene) == "opcje") {
                sj::ScreenRect privacy = e.controls().rect(game.get("btnPrivacy")), tune = e.controls().rect(game.get("btnChangeMusic"));
                // The shorter sides are compared, so a wide but flat button can't pass for a big
                // one.
                EXPECT_GE(std::min(privacy.w, privacy.h), std::min(tune.w, tune.h) - 0.5f) << "as big as the smallest switch";
            }
        }
}

// The game's output keeps growing with each command, so the last line that starts with a brace
// belongs to the latest inspect. Call this right after the inspect it is meant to read; with no
// such line the parser throws and the test fails.
nlohmann::json lastInspect(Game& game) {
    std::istringstream lines(game.output());
    std::string line, last;
    while (std::getline(lines, line)) if (!line.empty() && line[0] == '{') last = line;
    return nlohmann::json::parse(last);
}

TEST(ToddlerScreen, InspectReportsTheCentreInWindowPixelsForWorldObjectsAndControlsAlike) {
    Game game({.scene = "gra", .prefs = {{"PrivasyShow", 1}}});
    game.frames(1);
    for (const char* size : {"1280 720", "1080 2400"}) {
        game.run(std::string("resize ") + size);
        game.run("inspect btnNext");
        Vec2 button = game.engine().controls().rect(game.get("btnNext")).centre();
        // Compared without tolerance, so the printed numbers must read back as the very values the
        // engine computes.
        EXPECT_EQ(lastInspect(game)["screen"], nlohmann::json({button.x, button.y})) << size;
        game.run("inspect piece0");
        Vec2 piece = game.engine().view().worldToScreen(game.get("piece0").position().xy());
        EXPECT_EQ(lastInspect(game)["screen"], nlohmann::json({piece.x, piece.y})) << size;
    }
    // the button's centre in a 1080 x 2400 window: 96 canvas units in from the right edge, 212 above the middle
    float scale = 1080.0f / 1280;
    // The window is still 1080x2400 from the last pass of the loop, but the latest report is about
    // piece0, so the button is inspected again. With a scale of 0.84375 the centre is x = 1080 -
    // 81 = 999 and y = 1200 - 178.875 = 1021.125; 1200 is the middle, and up is subtracted because
    // y runs down.
    game.run("inspect btnNext");
    EXPECT_NEAR(lastInspect(game)["screen"][0].get<float>(), 1080 - 96 * scale, 0.01f);
    EXPECT_NEAR(lastInspect(game)["screen"][1].get<float>(), 1200 - 212 * scale, 0.01f);
}

TEST(ToddlerScreen, ResizeNeedsAPositiveWidthAndHeight) {
    Game game({.scene = "gra"});
    std::ostringstream out;
    // A player of its own gives direct access to each command's Result, both the flag and the
    // error text.
    sj::ScriptPlayer player(game.engine(), out);
    // Both numbers missing, one missing, a zero, a negative and words: each has to fail with the
    // same message.
    for (const char* bad : {"resize", "resize 800", "resize 0 600", "resize 800 -1", "resize wide tall"}) {
        sj::ScriptPlayer::Result r = player.run(bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_EQ(r.error, "resize needs a width and a height in pixels") << bad;
    }
    // The refused commands must leave the window at the size the game started with, not half
    // changed.
    EXPECT_EQ(game.engine().view().screenSize(), (Vec2{1280, 720}));
    EXPECT_TRUE(player.run("resize 1080 2400").ok);
    EXPECT_EQ(game.engine().view().screenSize(), (Vec2{1080, 2400}));
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Zero-filled, so a missing or short file yields a zero size and a failed comparison instead
    // of stray values. The bytes are unsigned so that one above 127 is not sign-extended when
    // shifted.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // PNG stores numbers with the highest byte first. Width starts at byte 16 and height at byte
    // 20, after the signature and the header chunk's length and type; bytes 0, 0, 4, 56 read as 4
    // * 256 + 56 = 1080.
    auto be32 = [&](int at) { return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3]; };
    return {be32(16), be32(20)};
}

TEST(ToddlerScreen, AScreenshotAfterAResizeHasTheNewSize) {
    sj::test::TempDir dir;
    std::string shot = (dir.path() / "turned.png").string(), script = (dir.path() / "turn.txt").string();
    // The inspect comes after the screenshot on purpose: its report in the output shows that the
    // script got past saving the picture. The file is closed at the end of this statement, before
    // the binary opens it.
    std::ofstream(script) << "wait 0.2\nresize 1080 2400\nscreenshot " << shot << "\ninspect btn\n";
    // the game binary has no test components and the test scene's box has no art
    for (const char* line : {"Unknown component type \"probe\"", "Missing image \"none\""}) sj::test::expectLog(line);
    sj::test::GameRun r = sj::test::runGameBinary("--headless --assets " + Game::testData().string() +
                                                  " --scene engine_test --data-dir " + dir.path().string() + " --script " + script);
    // Every line ran (no "FILE:LINE:" stop); the exit code itself is left alone, since a sanitizer build ends
    // the binary with its own code for allocations the system's audio codecs keep to the end.
    EXPECT_EQ(r.out.find(script + ":"), std::string::npos) << r.out;
    EXPECT_EQ(pngSize(shot), (std::pair<uint32_t, uint32_t>{1080, 2400}));
    EXPECT_NE(r.out.find("\"name\":\"btn\""), std::string::npos) << r.out;
}

} // namespace
