// The album's entries and pages, the star-puzzle board and the menu's walls for each screen shape.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include "pictures/AlbumEntry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// The "(Clone)" ending is part of the key: picture 12 is stored under "puzzleNewobrazek12(Clone)".
std::string finishedKey(int n) { return "puzzleNewobrazek" + std::to_string(n) + "(Clone)"; }
std::string entryLook(Game& game, int n) { return game.get("album" + std::to_string(n)).control()->image; }
std::string silhouette(int n) { return "pictures/" + std::to_string(n) + "/silhouette"; }
// Rows of EntryCase keep this string's c_str(), so it has to outlive the tests and stay unchanged.
const std::string locked = "art/album_locked";

// The bytes of a baked image as the first density set holds it; empty when there is no such file.
std::string imageBytes(const std::string& name) {
    // A file that can't be opened gives a stream with nothing to read, so the result is an empty
    // string rather than an error; callers must check for that.
    std::ifstream in(sj::imageFile(SJ_DATA_DIR, sj::imageSets.front(), name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(ShellAlbum, AnEntryShowsItsPreviewExactlyWhenItsPictureIsFinished) {
    // Includes the first and last picture, 0 and 109, to catch a range that is off by one at
    // either end.
    const int finished[] = {0, 3, 12, 57, 109};
    std::vector<std::pair<std::string, int32_t>> prefs;
    for (int n : finished) prefs.emplace_back(finishedKey(n), n == 12 ? 0 : 1);   // a flag of 0 still counts
    prefs.emplace_back("puzzleNewobrazek4", 1);                                     // not the key of picture 4
    Game game({.scene = "album", .prefs = prefs});
    game.frames(2);
    // Goes through all 110 entries, not just the finished ones, so a preview shown without its
    // flag fails too. Picture 4 must still be a silhouette, as its stored key lacks the ending.
    for (int n = 0; n < 110; ++n) {
        bool done = std::find(std::begin(finished), std::end(finished), n) != std::end(finished);
        EXPECT_EQ(entryLook(game, n), done ? "pictures/" + std::to_string(n) + "/all" : silhouette(n)) << "album" << n;
    }
}

// With nothing finished, each entry of the first page shows a drawn image of its own (no two files alike),
// baked small (the entry's size, not the picture's); tapping one still opens its picture.
TEST(ShellAlbum, UnfinishedEntriesShowSmallSilhouettesOfTheirOwn) {
    Game game({.scene = "album"});
    game.frames(2);
    std::set<std::string> drawn;
    for (int n = 0; n < 15; ++n) {
        SCOPED_TRACE("album" + std::to_string(n));
        const std::string look = entryLook(game, n);
        const std::string bytes = imageBytes(look);
        // Stops here on a missing file; otherwise its empty bytes would go into the set as if they
        // were a drawn image.
        ASSERT_FALSE(bytes.empty()) << "no baked image " << look;
        drawn.insert(bytes);
        const auto [w, h] = sj::test::referenceImageSize(SJ_DATA_DIR, look);
        const auto [pictureW, pictureH] = sj::test::referenceImageSize(SJ_DATA_DIR, "pictures/" + std::to_string(n) + "/all");
        // At most a quarter of the picture's area: a silhouette of half the width and half the
        // height just passes.
        EXPECT_LE(4 * w * h, pictureW * pictureH) << "the silhouette is baked at the picture's size, not the entry's";
    }
    // The set holds file contents, not names, so two differently named copies of one image
    // collapse into one and the count drops below 15.
    EXPECT_EQ(drawn.size(), 15u) << "two unfinished entries show the same image";
    game.click("album7");
    game.frames(1);
    EXPECT_EQ(game.engine().world().activeSceneName(), "gra");
    EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), 7);
}

// 110 entries at 15 a page make seven full pages and a last one of five, 105 to 109.
TEST(ShellAlbum, PagesShowFifteenEntriesAtATimeAndStopAtTheEnds) {
    Game game({.scene = "album"});
    game.frames(2);
    EXPECT_TRUE(game.find("album0"));
    EXPECT_TRUE(game.find("album14"));
    EXPECT_FALSE(game.find("album15"));
    EXPECT_FALSE(game.get("btnPrev").control()->interactable);
    game.click("btnNext");
    EXPECT_FALSE(game.find("album14"));
    EXPECT_TRUE(game.find("album15"));
    // With the click above this makes eleven, though seven reach the last page; the four left over
    // must not run past it.
    for (int i = 0; i < 10; ++i) game.click("btnNext");
    EXPECT_TRUE(game.find("album109"));
    EXPECT_TRUE(game.find("album105"));
    EXPECT_FALSE(game.get("btnNext").control()->interactable);
    game.click("btnPrev");
    // Entry 104 closes the page before the last (90 to 104), so one step back from the end moves
    // exactly one page, even after the surplus clicks.
    EXPECT_TRUE(game.find("album104"));
    EXPECT_TRUE(game.get("btnNext").control()->interactable);
}

// The name serves twice, as the made object's name and as the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct EntryCase {
    const char* name;
    int picture;           // the entry's picture field; -1: left unset
    const char* look;      // what the entry shows afterwards
    const char* logLine;   // part of the log line it leaves, or "" for none
};

class ShellAlbumEntries : public testing::TestWithParam<EntryCase> {};

// Entries made at run time: the picture field alone says which picture an entry shows, whatever its name
// holds, and a number outside the pictures keeps the locked look with one log line.
TEST_P(ShellAlbumEntries, ThePictureFieldNamesThePictureAndBadNumbersKeepTheLook) {
    const EntryCase& c = GetParam();
    // Numbers 110 and -1 get a finished flag as well, so their locked look can only come from the
    // range check and not from a missing flag. Picture 5 gets none, which tells it apart from the
    // finished 12 that the name "album12" hints at.
    Game game({.scene = "album", .prefs = {{finishedKey(12), 1}, {finishedKey(7), 1}, {finishedKey(110), 1},
                                           {finishedKey(-1), 1}}});
    game.frames(1);
    sj::SceneObject& entry = game.engine().world().createObject(c.name);
    entry.addControl().image = locked;
    auto component = std::make_unique<AlbumEntry>();
    // Set before the component is handed over, since the move below leaves this pointer null.
    component->picture = c.picture;
    entry.addComponent(std::move(component));
    // Drops what loading the scene logged, so the checks below see only lines left by the new
    // entry's frames.
    sj::clearLoggedLines();
    if (*c.logLine) sj::test::expectLog(c.logLine);
    game.frames(2);
    EXPECT_EQ(entry.control()->image, c.look);
    if (*c.logLine) {
        EXPECT_TRUE(game.logged(c.logLine)) << c.name;
    } else {
        // This fragment is common to both expected messages, so a complaint about any number fails
        // a row that should be silent.
        EXPECT_FALSE(game.logged("for album entry")) << c.name;
    }
}

// "album3" with picture 7 and "album12" with picture 5 carry misleading names on purpose:
// following the name would give the wrong look in both. The -1 and 110 rows lie just outside 0 to
// 109 on either side.
INSTANTIATE_TEST_SUITE_P(Fields, ShellAlbumEntries,
                         testing::Values(EntryCase{"twelve", 12, "pictures/12/all", ""},
                                         EntryCase{"album3", 7, "pictures/7/all", ""},
                                         EntryCase{"album12", 5, locked.c_str(), ""},
                                         EntryCase{"unset", -1, locked.c_str(), "Bad picture number -1 for album entry unset"},
                                         EntryCase{"past", 110, locked.c_str(), "Bad picture number 110 for album entry past"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShellStarPuzzle, EmptyStoreShowsEightyLockedCells) {
    Game game({.scene = "puzel"});
    game.frames(2);
    auto cells = game.engine().world().findAll("cell(Clone)");
    ASSERT_EQ(cells.size(), 80u);
    for (sj::SceneObject* c : cells) EXPECT_EQ(c->sprite()->image, "starpuzzle/locked");
    // The cell the copies are placed from stays in the scene under its plain name, so it isn't
    // among the 80, and its sprite must be off or it would show as an extra one.
    EXPECT_FALSE(game.get("cell").sprite()->enabled);
}

TEST(ShellStarPuzzle, AWonPieceShowsInItsRowAndColumn) {
    // The cell number follows "zapisPuzel110" directly, so these keys stand for cells 13, 0 and
    // 79: one in the middle and both ends of the board.
    Game game({.scene = "puzel", .prefs = {{"zapisPuzel11013", 1}, {"zapisPuzel1100", 1}, {"zapisPuzel11079", 1}}});
    game.frames(2);
    sj::Vec3 origin = game.get("cell").localPosition();
    auto cells = game.engine().world().findAll("cell(Clone)");
    ASSERT_EQ(cells.size(), 80u);
    int won = 0;
    for (sj::SceneObject* c : cells) {
        const std::string& image = c->sprite()->image;
        if (image == "starpuzzle/locked") continue;
        ++won;
        // Reads the number after the prefix, so "starpuzzle/cell13" gives 13; a name with no
        // number there makes stoi throw and fails the test.
        int n = std::stoi(image.substr(std::string("starpuzzle/cell").size()));
        // Ten cells to a row: the remainder is the column and the whole-number quotient the row.
        // Cell 79 sits 9 / 1.09 right of the origin and 7 / 1.3 below it.
        EXPECT_NEAR(c->position().x, origin.x + (n % 10) / 1.09f, 1e-4f) << image;
        EXPECT_NEAR(c->position().y, origin.y - (n / 10) / 1.3f, 1e-4f) << image;
    }
    EXPECT_EQ(won, 3);
    // The loop above takes the number from the image it is checking; this one pins cell 13 to
    // column 3, row 1 with written-out figures.
    bool found13 = false;
    for (sj::SceneObject* c : cells)
        if (c->sprite()->image == "starpuzzle/cell13") {
            found13 = true;
            EXPECT_NEAR(c->position().x, origin.x + 3 / 1.09f, 1e-4f);
            EXPECT_NEAR(c->position().y, origin.y - 1 / 1.3f, 1e-4f);
        }
    EXPECT_TRUE(found13);
}

struct Shape {
    const char* name;
    int width, height;
    const char* shown;
    bool logs43;
};

class ShellMenuWalls : public testing::TestWithParam<Shape> {};

TEST_P(ShellMenuWalls, TheMenuShowsTheWallsOfItsScreenShape) {
    const Shape& c = GetParam();
    Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}, .width = c.width, .height = c.height});
    game.frames(2);
    // Checks all three sets, so exactly one may be active: the right walls together with a
    // leftover set would fail.
    for (const char* set : {"kolider1", "kolider2", "kolider3"})
        EXPECT_EQ(game.get(set).activeSelf(), std::string(set) == c.shown) << set;
    bool logged = false;
    // Compares the whole line, so a longer message that merely contains 4:3 doesn't count.
    for (const std::string& l : sj::loggedLines()) logged |= l == "4:3";
    EXPECT_EQ(logged, c.logs43);
    // Screen y grows downwards, so "near the top" means a small y: below 288 on a screen 720 high.
    // The point must be in view for each shape, as the visible part of the world changes with it.
    sj::Vec2 reset = game.engine().view().worldToScreen({12, 10});
    EXPECT_GT(reset.x, 0);
    EXPECT_LT(reset.x, c.width);
    EXPECT_GT(reset.y, 0);
    EXPECT_LT(reset.y, c.height * 0.4f) << "the ball comes back near the top of the screen";
}

// Width over height runs from 2.22 down to 1.33: 1.78 and wider get kolider1, 1.6 and 1.5 get
// kolider3, and 1.33 gets kolider2 with the log line. The rows don't fix where between those
// values the walls change.
INSTANTIATE_TEST_SUITE_P(Aspects, ShellMenuWalls,
                         testing::Values(Shape{"wide16x9", 1280, 720, "kolider1", false},
                                         Shape{"wide20x9", 2400, 1080, "kolider1", false},
                                         Shape{"middle16x10", 1280, 800, "kolider3", false},
                                         Shape{"middle3x2", 1500, 1000, "kolider3", false},
                                         Shape{"narrow4x3", 1024, 768, "kolider2", true}),
                         [](const auto& info) { return std::string(info.param.name); });
