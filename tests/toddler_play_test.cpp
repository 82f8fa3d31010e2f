// Toddler-proof play on the real game scene at every screen shape: loose pieces stay where a child can see and
// take them, presses on buttons belong to the buttons, forgiving drops, a refit on resize, and the reward dog.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "pictures/PictureBrowser.h"
#include "puzzle/RewardStar.h"
#include "platform/physics.h"
#include "platform/engine.h"
#include "platform/controls.h"
#include "platform/view.h"
#include "platform/world.h"
#include "puzzle/Board.h"
#include "common/GameSounds.h"
#include "shell/ScreenFit.h"
#include "support/game.h"

namespace {

using sj::Vec2;
using sj::test::Game;

struct Shape {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Shape shapes[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {1080, 2400}};

const char* const browsingButtons[] = {"btnMenu", "btnAlbum", "btnRestart", "btnNext", "btnBack", "btnRandom"};

// The game at the kid level (ten pieces), the privacy panel answered and no full-screen ad due.
Game kidGame(Shape s, uint32_t seed = 1) {
    return Game({.scene = "gra", .prefs = {{"lpPiecesPuzzleNew", 10}, {"PrivasyShow", 1}, {"nrAdsActivated", 1}},
                 .width = s.width, .height = s.height, .seed = seed});
}

std::string px(Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
std::string pieceName(int k) { return "piece" + std::to_string(k); }

// A world box in window pixels (y down).
sj::ScreenRect pixelsOf(sj::Engine& e, Vec2 centre, Vec2 half) {
    Vec2 a = e.view().worldToScreen({centre.x - half.x, centre.y + half.y}), b = e.view().worldToScreen({centre.x + half.x, centre.y - half.y});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

sj::ScreenRect pieceBox(Game& game, const std::string& name) {
    sj::SceneObject& piece = game.get(name);
    sj::Vec3 k = piece.lossyScale();
    Vec2 size = piece.collider()->size;
    return pixelsOf(game.engine(), piece.position().xy(), {size.x * std::fabs(k.x) / 2, size.y * std::fabs(k.y) / 2});
}

bool inside(const sj::ScreenRect& inner, const sj::ScreenRect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

// More than half a pixel of the two rectangles in common (a piece may rest edge to edge with a button).
bool overlap(const sj::ScreenRect& a, const sj::ScreenRect& b) {
    const float slack = 0.5f;
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}

sj::ScreenRect window(Game& game) { return {0, 0, game.engine().view().screenSize().x, game.engine().view().screenSize().y}; }

// What a child can see and reach: the window below the ad banner strip, away from every button.
void expectWhollyPlayable(Game& game, const std::string& piece, const std::string& what) {
    sj::ScreenRect box = pieceBox(game, piece);
    sj::ScreenRect below = window(game);
    float banner = 60 * game.engine().view().canvasScale();
    below.y += banner;
    below.h -= banner;
    EXPECT_TRUE(inside(box, below)) << what << ": the piece lies inside the window, below the banner";
    for (const char* button : browsingButtons)
        EXPECT_FALSE(overlap(box, game.engine().controls().rect(game.get(button)))) << what << ": not under " << button;
}

TEST(ToddlerPlay, ALoosePieceLetGoAnywhereComesToRestWhollyInsideThePlayArea) {
    struct Release { const char* what; float fx, fy; };   // the release point as a share of the window
    const Release releases[] = {
        {"far past the left edge", -0.2f, 0.4f},  {"far past the right edge", 1.3f, 0.6f},
        {"below the window", 0.5f, 1.2f},         {"above the window", 0.4f, -0.3f},
        {"past a corner", -0.5f, -0.5f},          {"half off the left side", 0.005f, 0.7f},
        {"under the banner", 0.5f, 0.01f},        {"on the bottom edge", 0.3f, 0.999f},
    };
    for (Shape s : shapes) {
        for (const Release& r : releases) {
            std::string what = s.name() + " " + r.what;
            Game game = kidGame(s);
            game.frames(1);
            game.drag("piece7", px({r.fx * s.width, r.fy * s.height}));
            sj::SceneObject& piece = game.get("piece7");
            EXPECT_NEAR(piece.localScale().x, 0.66f, 1e-6) << what << ": still loose";
            EXPECT_EQ(piece.sprite()->order, Board::looseOrder) << what;
            expectWhollyPlayable(game, "piece7", what);
            // and it can be taken again from where it lies
            game.drag("piece7", "podglad0");
            EXPECT_FALSE(Board::current().heldPiece()) << what;
            EXPECT_GT(std::fabs(piece.position().x), 0.0f) << what;
        }
    }
}

TEST(ToddlerPlay, ASweepOfReleasePointsInAndAroundTheWindowLeavesThePieceWhollyPlayableEveryTime) {
    for (Shape s : shapes) {
        Game game = kidGame(s);
        game.frames(1);
        for (int gx = 0; gx <= 8; ++gx) {
            for (int gy = 0; gy <= 8; ++gy) {
                Vec2 to{(-0.25f + 1.5f * gx / 8) * s.width, (-0.25f + 1.5f * gy / 8) * s.height};
                game.drag("piece9", px(to), 0.3);
                expectWhollyPlayable(game, "piece9", s.name() + " released at " + px(to));
            }
        }
    }
}

TEST(ToddlerPlay, ALoosePieceUnderAButtonMovesOutFromUnderIt) {
    for (Shape s : shapes) {
        for (const char* button : browsingButtons) {
            std::string what = s.name() + " under " + button;
            Game game = kidGame(s);
            game.frames(1);
            game.drag("piece6", button);
            expectWhollyPlayable(game, "piece6", what);
        }
    }
}

TEST(ToddlerPlay, ALoosePieceLetGoInsideThePlayAreaStaysWhereItWasLetGo) {
    for (Shape s : shapes) {
        Game game = kidGame(s);
        game.frames(1);
        Vec2 spot = game.engine().view().worldToScreen({-1.0f, -1.9f});   // below the board, between the slots
        game.drag("piece8", px(spot), 1.5);
        Vec2 at = game.engine().view().worldToScreen(game.get("piece8").position().xy());
        EXPECT_NEAR(at.x, spot.x, 2.0f) << s.name();
        EXPECT_NEAR(at.y, spot.y, 2.0f) << s.name();
    }
}

// Puts a piece or star right under a control, as a window turned mid-play can leave one.
void putUnder(Game& game, sj::SceneObject& o, const char* control) {
    Vec2 at = game.engine().view().screenToWorld(game.engine().controls().rect(game.get(control)).centre());
    o.setPosition({at.x, at.y, o.position().z});
    game.frames(2);
    ASSERT_EQ(game.engine().physics().pointQuery(at), &o) << o.name() << " lies under " << control;
}

TEST(ToddlerPlay, AClickOnNextWithALoosePieceUnderItShowsTheNextPicture) {
    for (Shape s : shapes) {
        Game game = kidGame(s);
        game.frames(1);
        int before = PictureBrowser::current().picture();
        putUnder(game, game.get("piece5"), "btnNext");
        game.click("btnNext");
        EXPECT_EQ(PictureBrowser::current().picture(), before + 1) << s.name();
        EXPECT_FALSE(Board::current().heldPiece()) << s.name();
        EXPECT_TRUE(game.get("btnNext").control()->enabled) << s.name() << ": the buttons stay on";
        // A press beside the buttons still takes a piece.
        game.run("press piece5");
        EXPECT_TRUE(Board::current().heldPiece()) << s.name();
        game.run("release");
    }
}

void finishBoard(Game& game) {
    for (int k = 0; k < 5; ++k) game.drag(pieceName(k), "trig" + std::to_string(k));
    ASSERT_EQ(Board::current().placedCount(), 5);
}

TEST(ToddlerPlay, ARewardStarUnderAButtonIsNotTappedByAClickOnTheButton) {
    for (const char* button : {"btnNext", "btnBack", "btnRandom"}) {
        Game game = kidGame({1280, 720});
        game.frames(1);
        finishBoard(game);
        game.frames(1);
        sj::SceneObject* star = nullptr;
        for (sj::SceneObject* o : game.engine().world().objects())
            if (o->name() == "stars" && o->activeInHierarchy() && o->collider()->enabled) star = o;
        ASSERT_TRUE(star);
        star->get<RewardStar>()->setEnabled(false);   // held still under the button for the press
        putUnder(game, *star, button);
        int hits = game.get("snd_starHit").audio()->playCount;
        int before = PictureBrowser::current().picture();
        game.click(button);
        EXPECT_EQ(game.get("snd_starHit").audio()->playCount, hits) << button << ": the star was not tapped";
        EXPECT_NE(PictureBrowser::current().picture(), before) << button << ": the button did its work";
    }
}

// Everything a child needs is on screen, and no button covers a piece, a slot or the preview.
void expectAllOnScreen(Game& game, const std::string& what) {
    sj::Engine& e = game.engine();
    for (int k = 0; k < 10; ++k) {
        sj::ScreenRect box = pieceBox(game, pieceName(k));
        EXPECT_TRUE(inside(box, window(game))) << what << ": " << pieceName(k);
        for (const char* button : browsingButtons)
            EXPECT_FALSE(overlap(box, e.controls().rect(game.get(button)))) << what << ": " << button << " over " << pieceName(k);
    }
    for (int k = 0; k < 5; ++k) {
        Vec2 t = e.view().worldToScreen(game.get("trig" + std::to_string(k)).position().xy());
        EXPECT_TRUE(inside({t.x, t.y, 0, 0}, window(game))) << what << ": target " << k;
    }
    sj::SceneObject& preview = game.get("podglad0");
    sj::ScreenRect shown = pixelsOf(e, preview.position().xy(), {1.2f / 2, 0.85f / 2});   // its drawn size in units
    EXPECT_TRUE(inside(shown, window(game))) << what << ": the preview";
    for (const char* button : browsingButtons) {
        EXPECT_TRUE(inside(e.controls().rect(game.get(button)), window(game))) << what << ": " << button;
        EXPECT_FALSE(overlap(shown, e.controls().rect(game.get(button)))) << what << ": " << button << " over the preview";
    }
}

TEST(ToddlerPlay, AtEveryScreenShapeTheKidBoardIsOnScreenAndCanBeFinishedByDragging) {
    for (Shape s : shapes) {
        Game game = kidGame(s);
        game.frames(1);
        expectAllOnScreen(game, s.name());
        finishBoard(game);
        EXPECT_TRUE(game.get("obrazek_all").activeInHierarchy()) << s.name() << ": the full picture shows";
    }
}

TEST(ToddlerPlay, TurningThePhoneMidBoardRefitsAtOnceAndKeepsTheBoardAndTheHeldPiece) {
    for (Shape s : shapes) {
        for (Shape turned : shapes) {
            if (turned.width == s.width) continue;
            std::string what = s.name() + " turned to " + turned.name();
            Game game = kidGame(s);
            game.frames(1);
            game.drag("piece0", "trig0");
            game.drag("piece1", "trig1");
            std::string board = Board::current().object().name();
            game.run("press piece2");
            game.run("move trig4");   // away from its own target
            ASSERT_TRUE(Board::current().heldPiece()) << what;
            game.run("resize " + std::to_string(turned.width) + " " + std::to_string(turned.height));
            EXPECT_FLOAT_EQ(game.get("Main Camera").camera()->size,
                            ScreenFit::gameCameraSize(float(turned.width) / float(turned.height))) << what;
            EXPECT_EQ(Board::current().object().name(), board) << what;
            EXPECT_EQ(Board::current().heldPiece().get(), &game.get("piece2")) << what << ": still held";
            EXPECT_EQ(Board::current().placedCount(), 2) << what;
            // The finger moves on to the piece's own target in the new window and lets go there.
            Vec2 target = game.engine().view().worldToScreen(game.get("trig2").position().xy());
            for (int i = 0; i < 40; ++i) game.run("move " + std::to_string(target.x) + " " + std::to_string(target.y));
            game.run("release");
            EXPECT_EQ(Board::current().placedCount(), 3) << what << ": the held piece went home";
            expectAllOnScreen(game, what);
            game.drag("piece3", "trig3");
            game.drag("piece4", "trig4");
            EXPECT_TRUE(game.get("obrazek_all").activeInHierarchy()) << what << ": finished";
        }
    }
}

TEST(ToddlerPlay, ADropWithinHalfAPieceWidthOfHomePlacesThePieceAndOneOnANeighboursHomeDoesNot) {
    struct Drop {
        const char* what;
        Vec2 widths;     // the drop's offset from home in piece widths...
        float heights;   // ...and piece heights down
        bool placed;
    };
    const Drop drops[] = {
        {"0.55 to the right", {0.55f, 0}, 0, true},    {"0.55 to the left", {-0.55f, 0}, 0, true},
        {"0.55 widths up", {0, 0.55f}, 0, true},       {"0.55 widths down", {0, -0.55f}, 0, true},
        {"0.55 diagonally", {0.39f, -0.39f}, 0, true}, {"on the right neighbour's home", {1, 0}, 0, false},
        {"on the left neighbour's home", {-1, 0}, 0, false}, {"on the home below", {0, 0}, 1, false},
    };
    // The board is scaled to each screen: the tolerance grows and shrinks with the piece.
    for (Shape s : {Shape{1280, 720}, Shape{2400, 1080}, Shape{1024, 768}}) {
        for (const Drop& d : drops) {
            std::string what = s.name() + " " + d.what;
            Game game = kidGame(s);
            game.frames(1);
            sj::SceneObject& piece = game.get("piece2");
            Vec2 size = piece.collider()->size * piece.parent()->lossyScale().x;   // at home, at full scale
            Vec2 at = game.get("trig2").position().xy() + d.widths * size.x - Vec2{0, d.heights * size.y};
            game.drag("piece2", px(game.engine().view().worldToScreen(at)), 1.5);
            EXPECT_EQ(Board::current().placedCount(), d.placed ? 1 : 0) << what;
            EXPECT_EQ(piece.sprite()->order, d.placed ? Board::placedOrder : Board::looseOrder) << what;
        }
    }
}

// The dog comes out as the reward: from its place, on screen and walking within the first second, after a
// quick solve and after a slow one; the next picture shows no animal.
TEST(ToddlerPlay, TheRewardDogWalksOnScreenFromItsPlaceAndGoesWithItsPicture) {
    for (Shape s : shapes) {
        for (bool slow : {false, true}) {
            std::string what = s.name() + (slow ? " after a slow solve" : " after a quick one");
            Game game = kidGame(s, 7);
            game.frames(1);
            sj::SceneObject& dog = game.get("Dog2");
            const Vec2 place{3.9f, -2.3f};   // where the scene puts it
            bool cameOut = false;
            for (int board = 0; board < 120 && !cameOut; ++board) {
                if (slow) game.wait(10);
                finishBoard(game);
                cameOut = dog.activeInHierarchy();
                if (!cameOut) game.click("btnNext");
            }
            ASSERT_TRUE(cameOut) << what << ": the dog came out in 120 boards";
            EXPECT_NEAR(dog.position().x, place.x, 1e-4) << what << ": it starts from its place";
            float firstX = dog.position().x;
            bool alwaysOnScreen = true;
            for (int n = 0; n < 60; ++n) {
                game.frames(1);
                sj::Vec3 k = dog.lossyScale();
                sj::ScreenRect box = pixelsOf(game.engine(), dog.position().xy(), {0.8f * std::fabs(k.x), 0.8f * std::fabs(k.y)});
                alwaysOnScreen = alwaysOnScreen && inside(box, window(game));
            }
            EXPECT_TRUE(alwaysOnScreen) << what;
            EXPECT_LT(dog.position().x, firstX - 1.5f) << what << ": walking left, about 2 units a second";
            game.click("btnNext");
            for (const sj::ObjRef& animal : PictureBrowser::current().animals)
                EXPECT_FALSE(animal->activeInHierarchy()) << what << ": " << animal->name() << " on the next picture";
        }
    }
}

} // namespace
