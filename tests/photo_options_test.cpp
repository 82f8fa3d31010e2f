// The family's photos in the options, behind the grown-ups' gate: a file dropped on the window is added only
// while the panel past the gate is up, a damaged one is refused with one line, and a tap on a photo there
// removes it with every file and mark made from it.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <functional>
#include "common/names.h"
#include "pictures/PhotoLibrary.h"
#include "platform/input.h"
#include "platform/photos.h"
#include "platform/texts.h"
#include "support/game.h"
#include "support/parent_gate.h"

namespace fs = std::filesystem;
using namespace sj::test;

namespace {

fs::path photoFile(const fs::path& folder) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 240, 180, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 240; ++x) static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = (x / 12 + y / 12) % 2 ? 0xFF3050D0u : 0xFFE0F0F0u;
    fs::path file = folder / "garden.jpg";
    IMG_SaveJPG(s, file.c_str(), 90);
    SDL_FreeSurface(s);
    return file;
}

void drop(Game& game, const fs::path& file) {
    game.engine().input().dropFile(file.string());
    game.frames(2);
}

std::string noteText(Game& game) { return game.get("photoNote").controlOrThrow().text; }

} // namespace

TEST(PhotoOptions, AFileDroppedPastTheGateIsAddedAndATapOnItRemovesIt) {
    TempDir player, source;
    const fs::path photo = photoFile(source.path());
    Game game({.scene = "opcje", .playerDir = player.path()});
    game.frames(5);
    drop(game, photo);   // the panel is not up: a child's drop does nothing
    EXPECT_TRUE(photos::kept(game.engine()).empty());
    game.click("btnPhotos");
    ASSERT_TRUE(gateUp(game));
    EXPECT_FALSE(game.get("photoPanel").activeSelf());
    passGate(game);
    ASSERT_TRUE(game.get("photoPanel").activeSelf());
    expectLog("photo added");
    drop(game, photo);
    ASSERT_EQ(photos::kept(game.engine()), std::vector<int>{1});
    EXPECT_EQ(noteText(game), game.engine().texts().get("photos.added"));
    EXPECT_TRUE(game.get("photoSlot0").activeSelf());
    EXPECT_EQ(game.get("photoSlot0").controlOrThrow().image, sj::photoImage(1, "album"));
    EXPECT_FALSE(game.get("photoSlot1").activeSelf());

    expectLog("photo not added");
    std::ofstream(source.path() / "list.jpg") << "not a photo\n";
    drop(game, source.path() / "list.jpg");
    EXPECT_EQ(noteText(game), game.engine().texts().get("photos.notAPhoto"));
    EXPECT_TRUE(game.logged("not a JPEG, PNG or WebP")) << "the log keeps the detail";
    EXPECT_EQ(photos::kept(game.engine()).size(), 1u);

    game.prefs().setInt(keys::finishedPhoto(1), 1);
    game.click("photoSlot0");
    EXPECT_TRUE(photos::kept(game.engine()).empty());
    EXPECT_FALSE(fs::exists(player.path() / "photos" / "1"));
    EXPECT_FALSE(game.prefs().has(keys::finishedPhoto(1)));
    EXPECT_FALSE(game.get("photoSlot0").activeSelf());
}

// The parent reads what came of a drop in the game's language, whatever the outcome; the log stays English.
TEST(PhotoOptions, WhatCameOfADropIsToldInThePlayersLanguage) {
    TempDir player, source;
    const fs::path photo = photoFile(source.path());
    std::ofstream(source.path() / "list.jpg") << "not a photo\n";
    Game game({.scene = "opcje", .playerDir = player.path(), .languages = {"de"}});
    game.frames(5);
    game.click("btnPhotos");
    passGate(game);
    ASSERT_TRUE(game.get("photoPanel").activeSelf());
    expectLog("photo added");
    expectLog("photo not added");
    struct Case { const char* what; std::function<void()> before; fs::path file; const char* text; };
    const Case cases[] = {
        {"a photo", [] {}, photo, "photos.added"},
        {"no photo", [] {}, source.path() / "list.jpg", "photos.notAPhoto"},
        {"one too many", [&] {   // the others as the folder would hold them after a while
             for (int id = 2; id <= counts::mostPhotos; ++id)
                 fs::copy(player.path() / "photos/1", player.path() / "photos" / std::to_string(id), fs::copy_options::recursive);
         }, photo, "photos.albumFull"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        drop(game, c.file);
        const std::string german = game.engine().texts().get(c.text);
        EXPECT_EQ(noteText(game), german);
        EXPECT_NE(german, c.text) << "the German table has the line";
        EXPECT_EQ(std::string(german).find("photo"), std::string::npos) << "no English in the German line: " << german;
    }
}

TEST(PhotoOptions, AMissedGateLeavesThePanelShut) {
    TempDir player;
    Game game({.scene = "opcje", .playerDir = player.path()});
    game.frames(5);
    game.click("btnPhotos");
    missGate(game);
    EXPECT_FALSE(game.get("photoPanel").activeSelf());
}
