// Playing the family's own photos like the pictures: the album's photo page lists them after a restart, a tap
// opens a board cut from the photo, five drops finish it at both levels and mark it; next, back and random move
// among the photos while one is on the board and among the pictures otherwise.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include "common/names.h"
#include "pictures/PhotoEntry.h"
#include "pictures/PictureBrowser.h"
#include "platform/photos.h"
#include "puzzle/Board.h"
#include "shell/Navigation.h"
#include "support/game.h"

namespace fs = std::filesystem;
using sj::test::Game;
using sj::test::TempDir;

namespace {

// A small PNG photo of stripes in `shade`, added through the game.
void addPhotos(const fs::path& player, int count) {
    TempDir source;
    Game game({.scene = "", .playerDir = player});
    for (int i = 0; i < count; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = (x / 10 % 2) ? 0xFF2040C0u + uint32_t(i) : 0xFFF0E0D0u;
        const fs::path file = source.path() / ("photo" + std::to_string(i) + ".png");
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
        ASSERT_TRUE(sj::addPhoto(game.engine(), file).added());
    }
}

void turnToPhotos(Game& game) {
    for (int i = 0; i < 8; ++i) game.click("btnNext");
    game.frames(2);
}

// Opens the album's first photo page and taps the entry of `slot`.
void openPhotoFromAlbum(Game& game, int slot) {
    turnToPhotos(game);
    game.click("photo" + std::to_string(slot));
    game.frames(30);
}

Board& board() { return Board::current(); }

} // namespace

TEST(PhotoPlay, APhotoFromTheAlbumIsABoardOfItsOwnThatFinishesAndIsMarkedAtBothLevels) {
    for (int level : {counts::babyLevel, counts::kidLevel}) {
        SCOPED_TRACE(level);
        TempDir player;
        addPhotos(player.path(), 2);
        Game game({.scene = "album", .prefs = {{std::string(keys::level), level}}, .playerDir = player.path()});   // after a restart
        turnToPhotos(game);
        EXPECT_TRUE(game.get("photo1").activeInHierarchy());
        EXPECT_EQ(game.get("photo1").controlOrThrow().image, sj::photoImage(2, "album"));
        EXPECT_FALSE(game.get("photo2").activeSelf());   // past the photos kept
        game.click("photo1");
        game.frames(30);
        ASSERT_EQ(game.engine().world().activeSceneName(), scenes::game);
        EXPECT_EQ(board().object().name(), sj::cloneName(templates::photo(2)));
        EXPECT_EQ(PictureBrowser::current().photo(), 2);
        EXPECT_EQ(board().pieceCount(), level);
        for (int k = 0; k < level; ++k)
            EXPECT_EQ(board().pieces()[size_t(k)]->spriteOrThrow().image, sj::photoImage(2, "piece" + std::to_string(k)));
        EXPECT_EQ(game.get("podglad0").spriteOrThrow().image, sj::photoImage(2, "preview"));
        for (int k = 0; k < counts::piecesToFinish; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
        EXPECT_EQ(board().placedCount(), counts::piecesToFinish);
        EXPECT_TRUE(game.get("obrazek_all").activeSelf());
        EXPECT_EQ(board().finishedKey(), "puzzleNewphoto2(Clone)");
        EXPECT_TRUE(game.prefs().has(keys::finishedPhoto(2)));
        EXPECT_FALSE(game.prefs().has(keys::finishedPhoto(1)));
        for (int n = 0; n < counts::pictures; ++n) EXPECT_FALSE(game.prefs().has(keys::finishedPicture(n)));
    }
}

TEST(PhotoPlay, NextBackAndRandomMoveAmongThePhotosOnlyWhileAPhotoIsOnTheBoard) {
    TempDir player;
    addPhotos(player.path(), 3);
    Game game({.scene = "album", .prefs = {{std::string(keys::picture), 40}}, .playerDir = player.path()});
    openPhotoFromAlbum(game, 1);
    PictureBrowser& browser = PictureBrowser::current();
    ASSERT_EQ(browser.photo(), 2);
    struct Step { const char* button; int photo; };
    for (Step step : {Step{"nextPicture", 3}, {"nextPicture", 1}, {"previousPicture", 3}, {"previousPicture", 2}}) {
        SCOPED_TRACE(step.button);
        if (std::string(step.button) == "nextPicture") browser.nextPicture();
        else browser.previousPicture();
        game.frames(2);
        EXPECT_EQ(PictureBrowser::current().photo(), step.photo);
        EXPECT_EQ(board().object().name(), sj::cloneName(templates::photo(step.photo)));
    }
    for (int i = 0; i < 12; ++i) {
        browser.randomPicture();
        game.frames(2);
        EXPECT_GE(browser.photo(), 1);
        EXPECT_LE(browser.photo(), 3);
    }
    EXPECT_EQ(game.prefs().getInt(keys::picture), 40);   // the pictures' own place is kept
    // Reopened on a picture: the three ways go among the 110 pictures as ever.
    ASSERT_TRUE(game.engine().world().loadSceneNow(scenes::album));
    game.get("toGame").get<Navigation>()->playPicture(40);   // what the album's entry of picture 40 does
    game.frames(30);
    EXPECT_EQ(PictureBrowser::current().photo(), -1);
    PictureBrowser::current().nextPicture();
    game.frames(2);
    EXPECT_EQ(PictureBrowser::current().picture(), 41);
    EXPECT_EQ(board().object().name(), sj::cloneName(templates::picture(41)));
    EXPECT_FALSE(game.prefs().has(keys::photoOnBoard));
}

// A photo whose top half is one flat colour and whose bottom half is a fine chequer: the five cells that go
// home are the bottom row's, their outlines lie where those pieces belong, and the shadow draws the flat top
// row complete while the bottom row's holes stay pale.
TEST(PhotoPlay, TheDetailedCellsGoHomeToOutlinesOnTheirOwnCellsAndTheOthersAreDrawnInTheShadow) {
    TempDir player, source;
    constexpr uint32_t flat = 0xFF3050C8u;   // RGBA32 in memory: red 0xC8, green 0x50, blue 0x30
    {
        Game adder({.scene = "", .playerDir = player.path()});
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = y < 100 ? flat : ((x / 2 + y / 2) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
        const fs::path file = source.path() / "half.png";
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
        ASSERT_TRUE(sj::addPhoto(adder.engine(), file).added());
    }
    Game game({.scene = "album", .prefs = {{std::string(keys::level), counts::kidLevel}}, .playerDir = player.path()});
    openPhotoFromAlbum(game, 0);
    ASSERT_EQ(board().object().name(), sj::cloneName(templates::photo(1)));
    ASSERT_EQ(board().pieceCount(), counts::kidLevel);
    const float middle = board().object().position().y;
    for (int k = 0; k < counts::piecesToFinish; ++k) {
        SCOPED_TRACE(k);
        const sj::Vec2 home = board().homeOf(k), outline = game.get("trig" + std::to_string(k)).position().xy();
        EXPECT_LT(home.y, middle) << "a piece that goes home is a bottom-row cell";
        EXPECT_NEAR(outline.x, home.x, 1e-3f);
        EXPECT_NEAR(outline.y, home.y, 1e-3f);
    }
    for (int k = counts::piecesToFinish; k < counts::kidLevel; ++k) EXPECT_GT(board().homeOf(k).y, middle) << "decoy " << k;

    SDL_Surface* shadow = IMG_Load(sj::photoImageFile(player.path(), "images-1080", sj::photoImage(1, "cien")).c_str());
    ASSERT_NE(shadow, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shadow, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](double fx, double fy) {   // a share of the shadow's width and height
        const int x = int(fx * rgba->w), y = int(fy * rgba->h);
        return static_cast<uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    };
    for (double fx : {0.15, 0.5, 0.85}) {
        EXPECT_EQ(at(fx, 0.3), flat) << "the top row is drawn complete at " << fx;
        EXPECT_NE(at(fx, 0.72), flat) << "a bottom-row hole stays pale at " << fx;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shadow);
    for (int k = 0; k < counts::piecesToFinish; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
    EXPECT_TRUE(game.prefs().has(keys::finishedPhoto(1)));
}

// A picture left half done stays half done when a photo's board is played and finished in between.
TEST(PhotoPlay, AFinishedPhotoBoardLeavesAPicturesBoardInProgressAlone) {
    TempDir player;
    addPhotos(player.path(), 1);
    const fs::path store = player.path() / "prefs.sqlite";
    {
        Game picture({.scene = "gra", .prefs = {{std::string(keys::picture), 3}}, .storeFile = store, .playerDir = player.path()});
        picture.frames(2);
        picture.drag("piece0", "trig0");
        picture.drag("piece1", "trig1");
        ASSERT_EQ(board().placedCount(), 2);
    }
    {
        Game photo({.scene = "gra", .prefs = {{std::string(keys::photoOnBoard), 1}}, .storeFile = store, .playerDir = player.path()});
        photo.frames(2);
        ASSERT_EQ(PictureBrowser::current().photo(), 1);
        for (int k = 0; k < counts::piecesToFinish; ++k) photo.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
        ASSERT_TRUE(photo.prefs().has(keys::finishedPhoto(1)));
    }
    Game again({.scene = "album", .storeFile = store, .playerDir = player.path()});
    again.click("album3");
    again.frames(30);
    ASSERT_EQ(PictureBrowser::current().picture(), 3);
    EXPECT_EQ(board().placedCount(), 2) << "the picture's two placed pieces are home again";
}
