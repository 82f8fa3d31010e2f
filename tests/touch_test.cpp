// Fingers on a touch screen: the finger that lands on a piece or a control drives the pointer while a palm
// rests elsewhere, a second finger never moves what the first one holds; the scripted player's finger and
// inspect commands (the drawn box of sprites and controls, every active object at once).
#include <gtest/gtest.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <functional>
#include <set>
#include "pictures/PictureBrowser.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::Vec2;
using sj::test::Game;

namespace {

std::string at(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

Vec2 screenOf(Game& game, const std::string& name) { return game.engine().view().worldToScreen(game.get(name).position().xy()); }

bool near(Vec2 a, Vec2 b, float eps) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }

// The window's four corners and four edge midpoints, a pixel inside: where a resting palm or wrist lands.
std::vector<Vec2> edgePoints(Vec2 size) {
    float r = size.x - 1, b = size.y - 1, mx = size.x / 2, my = size.y / 2;
    return {{1, 1}, {r, 1}, {1, b}, {r, b}, {mx, 1}, {mx, b}, {1, my}, {r, my}};
}

// Finger `n` slides from `from` to `to` in small steps, as a child's finger does.
void slide(Game& game, int n, Vec2 from, Vec2 to) {
    for (int i = 1; i <= 30; ++i) game.run("finger " + std::to_string(n) + " move " + at(from + (to - from) * (i / 30.0f)));
    game.frames(10);
}

std::vector<nlohmann::json> inspectedLines(const std::string& out) {
    std::istringstream lines(out);
    std::vector<nlohmann::json> all;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') all.push_back(nlohmann::json::parse(line));
    return all;
}

} // namespace

// A palm rests on a corner or an edge (before the finger comes, or after it took the piece) while a finger
// drags piece 0 to its outline: the piece goes home, at a landscape phone, a tablet and a portrait phone.
TEST(Touch, APalmRestingOnAnyCornerOrEdgeDoesNotStopAFingerDraggingAPieceHome) {
    for (Vec2 size : {Vec2{2400, 1080}, Vec2{1024, 768}, Vec2{1080, 2400}}) {
        for (bool palmFirst : {true, false}) {
            for (Vec2 palm : edgePoints(size)) {
                Game game({.scene = "gra", .width = int(size.x), .height = int(size.y), .seed = 3});
                game.frames(1);
                std::string where = at(size) + (palmFirst ? " palm first at " : " palm after at ") + at(palm);
                Vec2 piece = screenOf(game, "piece0"), home = screenOf(game, "trig0");
                if (palmFirst) game.run("finger 1 down " + at(palm));
                game.run("finger 2 down " + at(piece));
                slide(game, 2, piece, (piece + home) * 0.5f);
                if (!palmFirst) game.run("finger 1 down " + at(palm));
                slide(game, 2, (piece + home) * 0.5f, home);
                game.run("finger 2 up");
                game.run("finger 1 up");
                game.frames(5);
                EXPECT_EQ(Board::current().placedCount(), 1) << where;
                EXPECT_FALSE(Board::current().heldPiece()) << where;
            }
        }
    }
}

// A second finger lands mid-drag (on another piece, on a button, on the empty table) and slides away: the held
// piece stays under the first finger, nothing else is picked up or pressed, and the first finger still
// puts the piece home.
TEST(Touch, ASecondFingerLandingMidDragChangesNothing) {
    struct Case { const char* what; std::function<Vec2(Game&)> where; } cases[] = {
        {"another piece", [](Game& g) { return screenOf(g, "piece1"); }},
        {"the next button", [](Game& g) { return g.engine().controls().rect(g.get("btnNext")).centre(); }},
        {"the empty table", [](Game& g) { return g.engine().view().worldToScreen({0, -4.5f}); }},
    };
    for (const Case& c : cases) {
        Game game({.scene = "gra", .seed = 3});
        game.frames(1);
        Vec2 piece = screenOf(game, "piece0"), home = screenOf(game, "trig0"), half = (piece + home) * 0.5f;
        Vec2 otherStart = screenOf(game, "piece1");
        int picture = PictureBrowser::current().picture();
        game.run("finger 1 down " + at(piece));
        slide(game, 1, piece, half);
        Vec2 second = c.where(game);
        game.run("finger 2 down " + at(second));
        slide(game, 2, second, second + Vec2{200, 150});
        EXPECT_EQ(Board::current().heldPiece(), &game.get("piece0")) << c.what;
        EXPECT_TRUE(near(screenOf(game, "piece0"), half, 3)) << c.what << ": the held piece left the first finger";
        EXPECT_TRUE(near(screenOf(game, "piece1"), otherStart, 0.01f)) << c.what;
        EXPECT_EQ(PictureBrowser::current().picture(), picture) << c.what;
        game.run("finger 2 up");
        slide(game, 1, half, home);
        game.run("finger 1 up");
        game.frames(5);
        EXPECT_EQ(Board::current().placedCount(), 1) << c.what;
    }
}

// A palm on a button does not press it when a finger then takes a piece: the pointer goes to the finger
// without a click, so the picture stays.
TEST(Touch, AFingerTakingThePointerFromAPalmOnAButtonDoesNotClickIt) {
    Game game({.scene = "gra", .seed = 3});
    game.frames(1);
    Vec2 button = game.engine().controls().rect(game.get("btnNext")).centre(), piece = screenOf(game, "piece0");
    int picture = PictureBrowser::current().picture();
    game.run("finger 1 down " + at(button));
    game.run("finger 2 down " + at(piece));
    game.run("finger 1 up");
    game.frames(2);
    EXPECT_EQ(Board::current().heldPiece(), &game.get("piece0"));
    EXPECT_EQ(PictureBrowser::current().picture(), picture) << "the next button clicked";
    game.run("finger 2 up");
    game.frames(5);
    // With no palm, the same finger on the button is a click that brings the next picture.
    game.run("finger 1 down " + at(button));
    game.run("finger 1 up");
    EXPECT_EQ(PictureBrowser::current().picture(), picture + 1);
}

// A press lands where it is pressed, whatever the pointer did before: a press at a spot it never moved to,
// right after start-up, picks the piece up there.
TEST(Touch, APressWithNoMotionBeforeItPicksUpWhatLiesUnderIt) {
    for (const char* first : {"press", "finger 1 down"}) {
        Game game({.scene = "gra", .seed = 3});
        game.frames(1);
        game.run(std::string(first) + " " + at(screenOf(game, "piece4")));
        EXPECT_EQ(Board::current().heldPiece(), &game.get("piece4")) << first;
    }
}

TEST(Touch, FingerLinesNeedAFingerFromOneToFiveAndAPointForDownAndMove) {
    Game game({.scene = "gra"});
    std::ostringstream out;
    sj::ScriptPlayer player(game.engine(), out);
    const std::string usage = "finger needs N (1 to 5) and down X Y, move X Y or up";
    for (const char* bad : {"finger", "finger 1", "finger 0 down 5 5", "finger 6 up", "finger one up", "finger 1 lift",
                            "finger 1 down 5", "finger 1 move 5 5 5", "finger 1 up 5 5", "finger 1 down x 5"}) {
        sj::ScriptPlayer::Result r = player.run(bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_EQ(r.error, usage) << bad;
    }
    EXPECT_FALSE(player.run("finger 1 down 99999 5").ok);
    for (const char* good : {"finger 1 down 5 5", "finger 5 move 6 6", "finger 1 up"}) EXPECT_TRUE(player.run(good).ok) << good;
}

// The box is what is drawn: a control's rectangle (and its text where that reaches past it), a sprite's
// image at its scale, upright around a turned one, in window pixels at any window size.
TEST(Touch, InspectGivesTheDrawnBoxOfSpritesAndControls) {
    Game game({.scene = "gra", .width = 2400, .height = 1080, .render = true});
    game.frames(1);
    auto boxOf = [&](const std::string& name) {
        game.run("inspect " + name);
        return inspectedLines(game.output()).back()["box"];
    };
    sj::SceneObject& piece = game.get("piece0");
    float unit = game.engine().view().pixelsPerUnit();
    auto [iw, ih] = sj::test::referenceImageSize(SJ_DATA_DIR, piece.sprite()->image);
    float w = float(iw) / piece.sprite()->ppu * piece.lossyScale().x * unit, h = float(ih) / piece.sprite()->ppu * piece.lossyScale().y * unit;
    Vec2 c = screenOf(game, "piece0");
    nlohmann::json box = boxOf("piece0");
    ASSERT_TRUE(box.is_array()) << box;
    EXPECT_NEAR(box[0].get<float>(), c.x - w / 2, 1);
    EXPECT_NEAR(box[1].get<float>(), c.y - h / 2, 1);
    EXPECT_NEAR(box[2].get<float>(), c.x + w / 2, 1);
    EXPECT_NEAR(box[3].get<float>(), c.y + h / 2, 1);
    piece.setRotation(90);
    box = boxOf("piece0");
    EXPECT_NEAR(box[2].get<float>() - box[0].get<float>(), h, 1) << "a quarter turn swaps width and height";
    EXPECT_NEAR(box[3].get<float>() - box[1].get<float>(), w, 1);

    // The next button: its canvas size times the canvas scale, around its centre.
    sj::SceneObject& next = game.get("btnNext");
    float s = game.engine().view().canvasScale();
    Vec2 m = game.engine().controls().rect(next).centre(), size = next.control()->size * s;
    box = boxOf("btnNext");
    EXPECT_NEAR(box[0].get<float>(), m.x - size.x / 2, 0.5f);
    EXPECT_NEAR(box[3].get<float>(), m.y + size.y / 2, 0.5f);
    // A text wider than its control widens the box, centred on the control.
    next.control()->text = "a very long label for a small button";
    next.control()->fontSize = 40;
    box = boxOf("btnNext");
    EXPECT_GT(box[2].get<float>() - box[0].get<float>(), size.x * 2);
    EXPECT_NEAR((box[0].get<float>() + box[2].get<float>()) / 2, m.x, 1);
}

TEST(Touch, InspectStarPrintsEveryActiveObjectOnce) {
    Game game({.scene = "gra"});
    game.frames(1);
    game.run("inspect *");
    std::vector<nlohmann::json> lines = inspectedLines(game.output());
    size_t active = 0;
    for (sj::SceneObject* o : game.engine().world().objects()) active += o->activeInHierarchy();
    EXPECT_EQ(lines.size(), active);
    std::set<std::string> names;
    for (const nlohmann::json& j : lines) {
        EXPECT_TRUE(j["active"].get<bool>()) << j["name"];
        names.insert(j["name"].get<std::string>());
    }
    for (const char* name : {"piece0", "btnNext", "trig0"}) EXPECT_TRUE(names.contains(name)) << name;
}
