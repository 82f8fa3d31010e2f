// The game scene's picture board and browser: scatter at both levels, damaged stored values, the
// hand-over between boards, next/back/random, the preview scale, the renewed pattern and the screen fit.
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <set>
#include "decor/TiledBackground.h"
#include "pictures/PictureBrowser.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "puzzle/Board.h"
#include "shell/ScreenFit.h"
#include "support/board_template.h"
#include "support/game.h"

using sj::test::Game;
using sj::test::templateHome;

namespace {
// Looks the board up anew on each call. A change of picture replaces the board, so a reference
// kept across one would point at the retired object.
Board& board() { return Board::current(); }

bool near(sj::Vec2 a, sj::Vec2 b, float eps = 1e-4f) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }
} // namespace

// An empty `stored` leaves the preference unset, which must give five pieces without a log line; a
// stored value other than 5 or 10 also gives five, but is logged.
struct LevelCase {
    std::optional<int> stored;
    int expectedPieces;
    bool logsBadLevel;
};

class GameBoardLevel : public ::testing::TestWithParam<LevelCase> {};

// Several seeds give several scatters, and each must use slots 0 to n-1 once. The test reads the
// slot from the board, then checks that the piece really lies on the place object of that slot.
TEST_P(GameBoardLevel, ScattersThePiecesInPlayOverOnePlaceSlotEach) {
    const LevelCase& c = GetParam();
    std::vector<std::pair<std::string, int32_t>> prefs;
    if (c.stored) prefs.emplace_back("lpPiecesPuzzleNew", *c.stored);
    for (uint32_t seed : {1u, 2u, 3u}) {
        Game game({.scene = "gra", .prefs = prefs, .seed = seed});
        game.frames(1);
        Board& b = board();
        EXPECT_EQ(b.pieceCount(), c.expectedPieces);
        EXPECT_EQ(game.logged("is not 5 or 10"), c.logsBadLevel);
        std::set<int> slotsUsed;
        // All ten pieces exist at both levels; at the five-piece level pieces 5 to 9 are switched
        // off, not missing.
        for (int i = 0; i < 10; ++i) {
            sj::SceneObject& piece = *b.pieces()[i];
            if (i >= c.expectedPieces) {
                EXPECT_FALSE(piece.activeSelf()) << "piece " << i;
                continue;
            }
            EXPECT_FLOAT_EQ(piece.localScale().x, 0.66f);
            EXPECT_FLOAT_EQ(piece.localScale().y, 0.66f);
            int slot = b.slotOf(i);
            slotsUsed.insert(slot);
            // Slots count from 0 and place objects from 1, so slot 4 is place5.
            sj::Vec2 place = game.get("place" + std::to_string(slot + 1)).position().xy();
            EXPECT_TRUE(near(piece.position().xy(), place)) << "piece " << i << " not on place" << slot + 1;
        }
        // Together these two prove a full set: five distinct slots whose highest is 4 can only be
        // 0 to 4, since slots start at 0. A piece sharing a slot would make the set smaller.
        EXPECT_EQ(static_cast<int>(slotsUsed.size()), c.expectedPieces);
        EXPECT_EQ(*slotsUsed.rbegin(), c.expectedPieces - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GameBoardLevel,
                         ::testing::Values(LevelCase{std::nullopt, 5, false}, LevelCase{5, 5, false}, LevelCase{10, 10, false},
                                           LevelCase{7, 5, true}, LevelCase{0, 5, true}, LevelCase{-10, 5, true}));

// The template's home points are in the board's own units, so they are scaled by the board's world
// scale and moved to its position before comparing. Five targets are checked although the level
// has ten pieces.
TEST(GameBoard, TargetsLieWhereTheirPieceTriggersSatAtHome) {
    Game game({.scene = "gra", .prefs = {{"lpPiecesPuzzleNew", 10}}});
    game.frames(1);
    sj::Vec2 origin = board().object().position().xy();
    for (int k = 0; k < 5; ++k) {
        sj::Vec2 target = game.get("trig" + std::to_string(k)).position().xy();
        EXPECT_TRUE(near(target, origin + templateHome(0, k) * board().object().lossyScale().x)) << "trig" << k;
    }
    EXPECT_EQ(board().finishedKey(), "puzzleNewobrazek0(Clone)");
    // Piece indexes run from 0 to 9, so 10 stands for no piece triggered yet.
    EXPECT_EQ(board().lastTriggeredPiece(), 10);
    EXPECT_FALSE(board().heldPieceOnTarget());
    EXPECT_EQ(board().placedCount(), 0);
}

struct StoredPictureCase {
    int stored;
    int shown;
    bool logsBadPicture;
};

class GameBoardStoredPicture : public ::testing::TestWithParam<StoredPictureCase> {};

// A number outside 0 to 109 must be replaced in the store as well as on screen: a stored 110 shows
// picture 0 and reads back as 0.
TEST_P(GameBoardStoredPicture, OpensOnTheStoredPictureOrPictureZero) {
    const StoredPictureCase& c = GetParam();
    Game game({.scene = "gra", .prefs = {{"nrObrazkaPuzzleNew", c.stored}}});
    game.frames(1);
    EXPECT_EQ(board().object().name(), "obrazek" + std::to_string(c.shown) + "(Clone)");
    EXPECT_EQ(board().finishedKey(), "puzzleNewobrazek" + std::to_string(c.shown) + "(Clone)");
    EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), c.shown);
    EXPECT_EQ(game.logged("outside 0 to 109"), c.logsBadPicture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, GameBoardStoredPicture,
                         ::testing::Values(StoredPictureCase{0, 0, false}, StoredPictureCase{7, 7, false},
                                           StoredPictureCase{109, 109, false}, StoredPictureCase{110, 0, true},
                                           StoredPictureCase{-1, 0, true}, StoredPictureCase{100000, 0, true}));

TEST(GameBoard, AChangeOfPictureRetiresTheOldBoardAndHidesTheSharedObjectsButTheNewPictureEffect) {
    Game game({.scene = "gra", .prefs = {{"nrObrazkaPuzzleNew", 4}}});
    game.frames(1);
    // An object reference that turns null once its object is gone, where a plain pointer would
    // dangle. The click alone must carry the frame to its end, as no further frames are run before
    // the check.
    sj::ObjRef old = &board().object();
    game.click("btnNext");
    EXPECT_FALSE(old.get()) << "the retired board is removed at the end of the frame";
    EXPECT_EQ(board().object().name(), "obrazek5(Clone)");
    EXPECT_EQ(game.engine().world().findAll("obrazek_all").size(), 1u);
    for (const char* shared : {"starsGroup", "Fx_End1", "Fx_End2", "Fx_End3", "Fx_OK", "obrazek_all"})
        EXPECT_FALSE(game.get(shared).activeInHierarchy()) << shared;
    EXPECT_TRUE(game.get("Fx_NewImage").activeInHierarchy()) << "the new-picture effect plays over the new board";
    EXPECT_EQ(board().starPiece(), 0);
    // Sixteen columns by eight rows make 128; a pattern renewed without removing the old tiles
    // would show 256.
    EXPECT_EQ(game.get("circleShape").children().size(), 128u);
    EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), 5);
}

struct BrowseCase {
    int start;
    const char* button;
    int shown;
};

class GameBrowser : public ::testing::TestWithParam<BrowseCase> {};

// Stepping wraps at both ends: next from 109 gives 0, back from 0 gives 109. The picture number,
// the board, the preview image and the stored value must all agree after one click.
TEST_P(GameBrowser, NextAndBackWrapAroundTheHundredAndTenPictures) {
    const BrowseCase& c = GetParam();
    Game game({.scene = "gra", .prefs = {{"nrObrazkaPuzzleNew", c.start}}});
    game.frames(1);
    game.click(c.button);
    EXPECT_EQ(PictureBrowser::current().picture(), c.shown);
    EXPECT_EQ(PictureBrowser::current().picture(), c.shown);
    EXPECT_EQ(board().object().name(), "obrazek" + std::to_string(c.shown) + "(Clone)");
    EXPECT_EQ(game.get("podglad0").sprite()->image, "pictures/" + std::to_string(c.shown) + "/preview");
    EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameBrowser,
                         ::testing::Values(BrowseCase{109, "btnNext", 0}, BrowseCase{0, "btnBack", 109},
                                           BrowseCase{41, "btnNext", 42}, BrowseCase{41, "btnBack", 40}));

// With 400 even draws from 110 pictures about 107 different ones turn up, so more than 90 leaves
// wide room, and about 3.6 draws repeat the one before. The fixed seed keeps the result the same
// on each run.
TEST(GameBrowser, RandomPicturesCoverTheRangeAndMayRepeat) {
    Game game({.scene = "gra", .seed = 11});
    game.frames(1);
    std::set<int> seen;
    int repeats = 0;
    for (int i = 0; i < 400; ++i) {
        int before = PictureBrowser::current().picture();
        PictureBrowser::current().randomPicture();
        game.frames(1);
        int now = PictureBrowser::current().picture();
        ASSERT_GE(now, 0);
        ASSERT_LE(now, 109);
        repeats += now == before;
        seen.insert(now);
        ASSERT_EQ(board().object().name(), "obrazek" + std::to_string(now) + "(Clone)");
    }
    EXPECT_GT(seen.size(), 90u);
    EXPECT_GT(repeats, 0) << "a random picture may be the one on screen";
    EXPECT_EQ(game.get("circleShape").children().size(), 128u);
    EXPECT_EQ(game.engine().world().findAll("obrazek_cien").size(), 1u) << "retired boards are all gone";
}

TEST(GameBrowser, PreviewScaleTable) {
    std::set<int> small{0, 21, 22, 23, 29, 30, 38, 77, 98}, mirrored{58, 69};
    // A negative x scale mirrors the preview left to right; a number in neither set gets the plain
    // 0.44.
    auto expected = [&](int n) {
        return small.count(n) ? sj::Vec3{0.37f, 0.37f, 0} : mirrored.count(n) ? sj::Vec3{-0.44f, 0.44f, 0} : sj::Vec3{0.44f, 0.44f, 0};
    };
    // every picture in turn, as the next button brings them
    Game game({.scene = "gra"});
    game.frames(1);
    for (int n = 0; n <= 109; ++n) {
        ASSERT_EQ(PictureBrowser::current().picture(), n);
        EXPECT_EQ(game.get("podglad0").localScale(), expected(n)) << "picture " << n;
        PictureBrowser::current().nextPicture();
        game.frames(1);
    }
    // The starting picture takes its scale when the scene opens, not from a step, so a few of each
    // kind are opened directly: 0 and 98 small, 58 and 69 mirrored, 5 plain.
    for (int n : {0, 58, 69, 5, 98}) {
        Game start({.scene = "gra", .prefs = {{"nrObrazkaPuzzleNew", n}}});
        start.frames(1);
        EXPECT_EQ(start.get("podglad0").localScale(), expected(n)) << "starting on picture " << n;
    }
}

TEST(GameBrowser, TheMenuAndAlbumButtonsLeaveTheScene) {
    // The album is reached through the loading screen, which hides the banner on the way.
    for (auto [button, scene] : {std::pair{"btnMenu", "menu"}, {"btnAlbum", "loading"}}) {
        Game game({.scene = "gra"});
        game.frames(1);
        game.click(button);
        EXPECT_EQ(game.engine().world().activeSceneName(), scene);
        EXPECT_EQ(game.engine().world().countActive("uiControl"), 0) << "the game scene is gone after " << button;
    }
}

// Starts on 12 and steps to 13, so a restart that went back to the picture the game opened with
// would be caught.
TEST(GameBrowser, RestartReplaysThePictureOnScreen) {
    Game game({.scene = "gra", .prefs = {{"nrObrazkaPuzzleNew", 12}}});
    game.frames(1);
    game.click("btnNext");
    game.click("btnRestart");
    game.frames(1);
    EXPECT_EQ(game.engine().world().activeSceneName(), "gra");
    EXPECT_EQ(board().object().name(), "obrazek13(Clone)");
}

struct AspectCase {
    int width, height;
    float size;
};

class GameScreenFit : public ::testing::TestWithParam<AspectCase> {};

// Checks the formula by itself and the camera it ends up on, so a right size that never reaches
// the camera also fails.
TEST_P(GameScreenFit, CameraSizeFollowsTheAspect) {
    const AspectCase& c = GetParam();
    Game game({.scene = "gra", .width = c.width, .height = c.height});
    game.frames(1);
    EXPECT_FLOAT_EQ(game.get("Main Camera").camera()->size, c.size);
    EXPECT_FLOAT_EQ(ScreenFit::gameCameraSize(float(c.width) / float(c.height)), c.size);
}

// Size is half the view's height in world units. Below 4:3 it grows to hold the half width: at
// 1080x2400 the aspect is 0.45, and 6.667 / 0.45 gives about 14.8. At 4:3 itself 5 x 4/3 gives the
// same 6.667, so the two rules meet.
INSTANTIATE_TEST_SUITE_P(Aspects, GameScreenFit,
                         ::testing::Values(AspectCase{1280, 720, 4.0f}, AspectCase{2400, 1080, 4.0f}, AspectCase{1700, 1000, 4.0f},
                                           AspectCase{1280, 800, 4.2f}, AspectCase{1500, 1000, 4.2f},
                                           AspectCase{1024, 768, 5.0f},
                                           // narrower than 4:3 the view keeps the 4:3 width of 2 x 6.67 units
                                           AspectCase{1000, 1000, 20.0f / 3}, AspectCase{1080, 2400, 6.6666667f * 2400 / 1080}));

namespace {
struct Box {
    std::string what;
    sj::ScreenRect r;
};

// A world-space rectangle of the given size around a centre, in screen pixels.
sj::ScreenRect onScreen(sj::Engine& e, sj::Vec2 centre, sj::Vec2 size) {
    // Two opposite corners are converted and then sorted, so the rectangle has a positive width
    // and height even where screen y runs against world y.
    sj::Vec2 a = e.view().worldToScreen(centre - size * 0.5f), b = e.view().worldToScreen(centre + size * 0.5f);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool overlap(const sj::ScreenRect& a, const sj::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

struct ScreenShape {
    int width, height;
};

class GameLayout : public ::testing::TestWithParam<ScreenShape> {};

// Uses the ten-piece level, the fuller one. Each item is turned into a pixel rectangle, checked
// against the screen edges and the banner strip, then against each later one, so a pair is tested
// once.
TEST_P(GameLayout, BoardScatteredPiecesAndButtonsAreOnScreenApartAndBelowTheBanner) {
    const ScreenShape& c = GetParam();
    Game game({.scene = "gra", .prefs = {{"lpPiecesPuzzleNew", 10}}, .width = c.width, .height = c.height});
    game.frames(1);
    sj::Engine& e = game.engine();
    std::vector<Box> boxes;
    // The shadow outline is the board's widest art; a scattered piece is its cell at 0.66 (the tabs of
    // neighbouring waiting pieces may reach past each other). Both at the scale the screen gives the board.
    const float k = board().object().lossyScale().x;
    boxes.push_back({"board", onScreen(e, board().object().position().xy(), sj::Vec2{8.82f, 6.33f} * k)});
    for (int i = 0; i < 10; ++i)
        boxes.push_back({"piece" + std::to_string(i), onScreen(e, board().pieces()[i]->position().xy(), sj::Vec2{0.66f * 1.6615f, 0.66f * 2.9077f} * k)});
    // Sized at 0.44 though picture 0 itself shows at 0.37, so the check allows for the larger of
    // the preview scales. It is not multiplied by k, unlike the board and pieces.
    boxes.push_back({"podglad0", onScreen(e, game.get("podglad0").position().xy(), {3.57f * 0.44f, 2.5f * 0.44f})});
    for (const char* b : {"btnMenu", "btnAlbum", "btnRestart", "btnNext", "btnBack", "btnRandom"})
        boxes.push_back({b, e.controls().rect(game.get(b))});
    // Canvas units turned to pixels; y is measured from the top here, so a box must start at or
    // below this line.
    float bannerFree = 70 * e.view().canvasScale();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const sj::ScreenRect& r = boxes[i].r;
        EXPECT_GE(r.x, 0) << boxes[i].what;
        EXPECT_LE(r.x + r.w, float(c.width)) << boxes[i].what;
        EXPECT_GE(r.y, bannerFree) << boxes[i].what << " reaches into the banner strip";
        EXPECT_LE(r.y + r.h, float(c.height)) << boxes[i].what;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(r, boxes[j].r)) << boxes[i].what << " overlaps " << boxes[j].what;
    }
    for (const char* b : {"btnMenu", "btnNext"}) EXPECT_GE(e.controls().rect(game.get(b)).w, 110 * e.view().canvasScale());
}

// From 4:3 to 20:9, with the narrowest views of each camera size (3:2 and just under 1.7).
INSTANTIATE_TEST_SUITE_P(Shapes, GameLayout,
                         ::testing::Values(ScreenShape{1024, 768}, ScreenShape{1500, 1000}, ScreenShape{1280, 800},
                                           ScreenShape{1698, 1000}, ScreenShape{1224, 720}, ScreenShape{1280, 720},
                                           ScreenShape{2400, 1080}));

TEST(GamePattern, SixteenColumnsEightRowsEveryOtherRowShiftedTopRowTinted) {
    Game game({.scene = "gra", .seed = 4});
    game.frames(1);
    EXPECT_TRUE(game.engine().screenNeverSleeps());
    const std::vector<sj::SceneObject*>& tiles = game.get("circleShape").children();
    ASSERT_EQ(tiles.size(), 128u);
    const sj::Color tint = TiledBackground::current().colours.at(0);
    std::map<float, std::set<float>> xsByRow;
    for (sj::SceneObject* t : tiles) {
        sj::Vec3 p = t->position();
        xsByRow[p.y].insert(p.x);
        EXPECT_EQ(t->sprite()->color == tint, p.y == 4.0f) << "only the top row is tinted, tile at y " << p.y;
    }
    ASSERT_EQ(xsByRow.size(), 8u);
    for (auto& [y, xs] : xsByRow) {
        ASSERT_EQ(xs.size(), 16u) << "row at y " << y;
        // Rows count down from the top at y 4: that row is 0 and spans -7.5 to 7.5, the one at y 3
        // is 1 and sits half a unit to the left, -8 to 7.
        bool evenRow = static_cast<int>(4.0f - y) % 2 == 0;
        EXPECT_EQ(*xs.begin(), evenRow ? -7.5f : -8.0f) << "row at y " << y;
        EXPECT_EQ(*xs.rbegin(), evenRow ? 7.5f : 7.0f) << "row at y " << y;
    }
    EXPECT_EQ(xsByRow.begin()->first, -3.0f);
    EXPECT_EQ(xsByRow.rbegin()->first, 4.0f);
}

// Empties the lists of a running scene and renews the pattern by hand. The grid must still be
// complete, built from the fallback tile in the default colour, with a log line for each empty
// list.
TEST(GamePattern, EmptySceneListsFallBackInsteadOfFailing) {
    Game game({.scene = "gra"});
    game.frames(1);
    TiledBackground::current().tiles.clear();
    TiledBackground::current().colours.clear();
    TiledBackground::current().renew();
    game.frames(1);
    EXPECT_TRUE(game.logged("TiledBackground has no tiles"));
    EXPECT_TRUE(game.logged("TiledBackground has no colours"));
    const std::vector<sj::SceneObject*>& tiles = game.get("circleShape").children();
    ASSERT_EQ(tiles.size(), 128u);
    for (sj::SceneObject* t : tiles) {
        EXPECT_EQ(t->name(), "tiles/circle(Clone)");
        EXPECT_EQ(t->sprite()->color, sj::Color{});
    }
    PictureBrowser::current().animals.clear();
    for (int i = 0; i < 60; ++i) PictureBrowser::current().drawAnimal();
    EXPECT_TRUE(game.logged("PictureBrowser has no animals to show"));
}

// `shownSet` counts from 1 in the order of the test's `sets` array: 1 wide, 2 narrow, 3 middle.
struct MenuFitCase {
    int width, height;
    int shownSet;
    bool logs43;
};

class GameScreenFitMenu : public ::testing::TestWithParam<MenuFitCase> {};

TEST_P(GameScreenFitMenu, TheMenuShowsTheColliderSetForItsShape) {
    const MenuFitCase& c = GetParam();
    Game game({.scene = "menu", .width = c.width, .height = c.height});
    game.frames(1);
    ScreenFit* fit = nullptr;
    // The fit component is found by type, whatever object carries it; the assertion after the loop
    // stops the test before a null pointer is used.
    for (sj::SceneObject* o : game.engine().world().objects()) if (o->get<ScreenFit>()) fit = o->get<ScreenFit>();
    ASSERT_TRUE(fit);
    const sj::ObjRef sets[] = {fit->wideWalls, fit->narrowWalls, fit->middleWalls};
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(sets[k - 1]->activeSelf(), k == c.shownSet) << "wall set " << k;
    EXPECT_EQ(game.logged("4:3"), c.logs43);
}

// At 1.7 and wider the wide walls show, at 1.6 and 1.5 the middle ones, and at 4:3 the narrow
// ones, which is the one shape here that logs.
INSTANTIATE_TEST_SUITE_P(Aspects, GameScreenFitMenu,
                         ::testing::Values(MenuFitCase{1280, 720, 1, false}, MenuFitCase{1700, 1000, 1, false},
                                           MenuFitCase{1280, 800, 3, false}, MenuFitCase{1500, 1000, 3, false},
                                           MenuFitCase{1024, 768, 2, true}));
