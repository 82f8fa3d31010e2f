// Modal panels at every window shape: with a panel up, a press anywhere in the window lands on the panel
// (its backdrop covers the whole window), so nothing behind it is pressed; the tiled background covers the
// whole view of the game scene at every shape too.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include "decor/TiledBackground.h"
#include "platform/controls.h"
#include "support/edited_data.h"
#include "support/game.h"

using sj::Vec2;
using sj::test::Game;

namespace {

struct Panel {
    const char* name;   // the panel's root object: its backdrop or the control holding it
    const char* scene;
    std::vector<std::pair<std::string, int32_t>> prefs;
    std::function<void(Game&)> open;
};

void PrintTo(const Panel& p, std::ostream* out) { *out << p.name; }

const Panel panels[] = {
    {"privacyBackdrop", "menu", {}, [](Game&) {}},
    {"rateBackdrop", "menu", {{"PrivasyShow", 1}, {"lpUruchomienPuzzle110", 24}}, [](Game&) {}},
    {"parentGate", "menu", {{"PrivasyShow", 1}}, [](Game& g) { g.click("btnDeveloper"); }},
    {"questionQuit", "menu", {{"PrivasyShow", 1}}, [](Game& g) { g.run("key Escape"); }},
    {"question", "opcje", {{"PrivasyShow", 1}}, [](Game& g) { g.click("btnReset"); }},
    {"creditsPanel", "opcje", {{"PrivasyShow", 1}}, [](Game& g) { g.click("btnCredits"); }},
};

const Vec2 windowSizes[] = {{1080, 2400}, {1024, 768}, {2400, 1080}, {1000, 1000}};

// The window's corners and edge midpoints, on the edge itself.
std::vector<Vec2> edgePoints(Vec2 size) {
    float r = size.x - 0.5f, b = size.y - 0.5f, mx = size.x / 2, my = size.y / 2;
    return {{0, 0}, {r, 0}, {0, b}, {r, b}, {mx, 0}, {mx, b}, {0, my}, {r, my}};
}

bool within(sj::SceneObject* o, const sj::SceneObject& root) {
    for (; o; o = o->parent()) if (o == &root) return true;
    return false;
}

std::string at(Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

} // namespace

class ModalPanel : public testing::TestWithParam<Panel> {};

// Each tap comes in a fresh game, so a tap the panel itself answers (the gate counting a miss) cannot let
// the next one through.
TEST_P(ModalPanel, TakesEveryPressAtTheWindowsCornersAndEdgesAtEveryShape) {
    const Panel& p = GetParam();
    for (Vec2 size : windowSizes) {
        for (Vec2 point : edgePoints(size)) {
            Game game({.scene = p.scene, .prefs = p.prefs, .width = int(size.x), .height = int(size.y)});
            game.frames(2);
            p.open(game);
            game.frames(1);
            std::string where = std::string(p.name) + " at " + at(size) + ", tap at " + at(point);
            sj::SceneObject& root = game.get(p.name);
            ASSERT_TRUE(root.activeInHierarchy()) << where;
            sj::SceneObject* hit = game.engine().controls().topmostAt(point);
            EXPECT_TRUE(within(hit, root)) << where << " lands on " << (hit ? hit->name() : "nothing");
            game.tap(at(point));
            game.frames(2);
            EXPECT_EQ(game.engine().world().activeSceneName(), p.scene) << where;
            EXPECT_TRUE(game.engine().openedUrls().empty()) << where;
            EXPECT_FALSE(game.engine().quitRequested()) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ModalPanel, testing::ValuesIn(panels), [](const auto& info) { return std::string(info.param.name); });

// The tiles reach every edge of the game scene's view, at every shape and after a turn of the window
// mid-play: the outermost tiles sit within one step of each edge, as the 16 x 8 core does on the 16:9
// screen it was laid out for (where it stays 128 tiles).
TEST(TiledBackgroundCover, TheTilesReachEveryEdgeOfTheWindowAtEveryShape) {
    Game game({.scene = "gra", .width = 1280, .height = 720});
    game.frames(2);
    EXPECT_EQ(game.get("circleShape").children().size(), 128u);
    for (Vec2 size : windowSizes) {
        game.run("resize " + std::to_string(int(size.x)) + " " + std::to_string(int(size.y)));
        game.frames(1);
        float x0 = size.x, y0 = size.y, x1 = 0, y1 = 0;
        for (sj::SceneObject* tile : game.get("circleShape").children()) {
            Vec2 c = game.engine().view().worldToScreen(tile->position().xy());
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
        float step = game.engine().view().pixelsPerUnit() + 1;
        EXPECT_LE(x0, step) << at(size);
        EXPECT_LE(y0, step) << at(size);
        EXPECT_GE(x1, size.x - step) << at(size);
        EXPECT_GE(y1, size.y - step) << at(size);
    }
    EXPECT_GT(game.get("circleShape").children().size(), 128u) << "a square window sees more rows than the core's";
}

// A camera of absurd size (a damaged scene) gets the core grid and a bounded edge of tiles: no overflow, no
// millions of tiles, and the game plays on.
TEST(TiledBackgroundCover, ACameraOfAbsurdSizeKeepsTheTilesBounded) {
    for (double size : {4294967296.0, 1e30, -1e30}) {
        SCOPED_TRACE(size);
        sj::test::EditedData data({{"scenes/gra.json", [&](nlohmann::json& scene) {
            sj::test::forEachObject(scene["objects"], [&](nlohmann::json& o) {
                if (o.contains("camera")) o["camera"]["size"] = size;
            });
        }}});
        Game game({.scene = "gra", .assets = data.path()});
        game.frames(2);
        const size_t tiles = game.get("circleShape").children().size();
        constexpr int columns = TiledBackground::columns, rows = TiledBackground::rows, beyond = TiledBackground::mostBeyond;
        EXPECT_GE(tiles, size_t(columns * rows)) << "the core grid";
        EXPECT_LE(tiles, size_t((columns + 2 * beyond) * (rows + 2 * beyond))) << "at most the bounded edge around it";
    }
}
