// The options and menu switches as a child and a parent use them: music, sound effects, the level
// toggles, the tune swap, the banner before the loading screen and the hold-to-erase dialog.
#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/log.h"
#include "support/game.h"
#include "support/parent_gate.h"

using sj::test::Game;
using sj::test::TempDir;

namespace {

// Picture 4, for example, gives "puzzleNewobrazek4(Clone)". The "(Clone)" ending belongs to the
// stored key: without it finishAll and finishedCount would still agree with each other, but on
// keys the erase does not touch.
std::string finishedKey(int n) { return "puzzleNewobrazek" + std::to_string(n) + "(Clone)"; }

// Covers pictures 0 to 109, the same range finishedCount walks, so a store filled here counts 110.
// The two loops must keep the same bound.
void finishAll(sj::PrefStore& prefs) {
    for (int n = 0; n < 110; ++n) prefs.setInt(finishedKey(n), 1);
}

int finishedCount(sj::PrefStore& prefs) {
    int count = 0;
    // A key counts by being present, whatever its value, since has() adds 0 or 1. A picture stored
    // with the value 0 would still count as finished.
    for (int n = 0; n < 110; ++n) count += prefs.has(finishedKey(n));
    return count;
}

// The whole-number lines the erase count writes, in order.
std::vector<std::string> countLines() {
    std::vector<std::string> out;
    // Log lines holding anything but digits are passed over, so other messages may come between
    // the counts. The empty line needs its own test, because find_first_not_of finds nothing in it
    // and it would pass for a number.
    for (const std::string& l : sj::loggedLines())
        if (!l.empty() && l.find_first_not_of("0123456789") == std::string::npos) out.push_back(l);
    return out;
}

// Looks through the objects of the world as it stands now, so the answer is about the scene loaded
// at the time of the call. Objects without an audio source are skipped.
bool anyMuted(Game& game) {
    for (sj::SceneObject* o : game.engine().world().objects())
        if (o->audio() && o->audio()->mute) return true;
    return false;
}

} // namespace

TEST(ShellOptions, MusicOffMutesAtOnceAndStaysOffAfterARestart) {
    TempDir dir;
    {
        // The inner block ends this game before the second one opens the same store file, which
        // makes the pair act as a restart.
        Game game({.scene = "intro", .prefs = {{"PrivasyShow", 1}}, .storeFile = dir.path() / "prefs.sqlite"});
        // The options button belongs to the menu, so the intro has to run out first. The second
        // half waits the same 3.1 seconds and asserts that the menu is then active.
        game.wait(3.1);
        game.click("btnOptions");
        game.frames(2);
        EXPECT_FALSE(game.find("musicFalse"));
        game.click("btnMusic");
        // No frame runs between the click and this check, so the click itself has to mute the
        // source; a mute applied on the next update would fail here.
        EXPECT_TRUE(game.get("gameMusic").audio()->mute);
        EXPECT_TRUE(game.find("musicFalse"));
        EXPECT_TRUE(game.prefs().has("muzykaOnOffPuzzle"));
        // Going back loads another scene, so the mute has to hold across a scene change as well as
        // in the options.
        game.click("btnMenu");
        game.frames(2);
        EXPECT_TRUE(game.get("gameMusic").audio()->mute);
    }
    // This game is given no preferences of its own: what it knows about the music comes from the
    // file the first one left behind.
    Game again({.scene = "intro", .storeFile = dir.path() / "prefs.sqlite"});
    // A single frame keeps the game in the intro, so the mute is checked there before the menu has
    // had a chance to apply it.
    again.frames(1);
    EXPECT_TRUE(again.get("gameMusic").audio()->mute);
    again.wait(3.1);
    ASSERT_EQ(again.engine().world().activeSceneName(), "menu");
    EXPECT_TRUE(again.get("gameMusic").audio()->mute);
    again.click("btnOptions");
    again.frames(2);
    EXPECT_TRUE(again.find("musicFalse"));
    again.click("btnMusic");
    EXPECT_FALSE(again.get("gameMusic").audio()->mute);
    // Music on is stored as a missing key, not as a value, so switching it back on has to delete
    // the key.
    EXPECT_FALSE(again.prefs().has("muzykaOnOffPuzzle"));
}

// Unlike the music switch, this one writes its key at once but leaves the sources alone. The
// menu's ballSound is muted once the menu has been loaded anew with the key present.
TEST(ShellOptions, SoundEffectsOffMuteNothingUntilTheMenuStartsAgain) {
    Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}});
    game.frames(2);
    EXPECT_FALSE(game.get("ballSound").audio()->mute);
    game.click("btnOptions");
    game.frames(2);
    game.click("btnSounds");
    EXPECT_TRUE(game.find("soundsFalse"));
    EXPECT_TRUE(game.prefs().has("soundsOffPuzzle"));
    game.frames(2);
    EXPECT_FALSE(anyMuted(game)) << "nothing in the options scene is muted by the switch";
    game.click("btnMenu");
    game.frames(2);
    EXPECT_TRUE(game.get("ballSound").audio()->mute);
    EXPECT_FALSE(game.get("gameMusic").audio()->mute) << "the music has a switch of its own";
}

// One start of the menu: what the store holds beforehand, and whether the kid toggle should then
// be the one that is on.
struct MenuLevelCase {
    const char* name;
    // Empty means that the key is not written at all, which is a different case from a stored 0.
    std::optional<int32_t> stored;
    bool kidOn;
};

// Carries no state of its own; it gives the parameterised test its suite name and parameter type.
class ShellMenuLevel : public testing::TestWithParam<MenuLevelCase> {};

TEST_P(ShellMenuLevel, OpensWithTheToggleTheStoreNamesAndKeepsTheStoreInStep) {
    const MenuLevelCase& c = GetParam();
    std::vector<std::pair<std::string, int32_t>> prefs{{"PrivasyShow", 1}};
    // With nothing stored the key is left out of the list, so the menu meets a store that has no
    // level yet.
    if (c.stored) prefs.emplace_back("lpPiecesPuzzleNew", *c.stored);
    Game game({.scene = "menu", .prefs = prefs});
    game.frames(2);
    EXPECT_EQ(game.get("toggleKid").control()->isOn, c.kidOn);
    EXPECT_EQ(game.get("toggleBaby").control()->isOn, !c.kidOn);
    // Opening the menu also corrects the store. In the case "other" it starts as 7, the baby
    // toggle comes up, and after two frames the key reads 5; with 10 stored it stays 10.
    EXPECT_EQ(game.prefs().getInt("lpPiecesPuzzleNew"), c.kidOn ? 10 : 5) << "the game plays what the menu shows";

    // Lines logged while the menu opened are dropped, so the "5" or "10" looked for below can come
    // from the click alone.
    sj::clearLoggedLines();
    // Clicks the toggle that is off, so the level has to change: a start at 10 goes to 5, and a
    // start at 5 goes to 10.
    game.click(c.kidOn ? "toggleBaby" : "toggleKid");
    EXPECT_EQ(game.prefs().getInt("lpPiecesPuzzleNew"), c.kidOn ? 5 : 10);
    EXPECT_TRUE(game.logged(c.kidOn ? "5" : "10"));
    // Two booleans that differ mean exactly one toggle is on, which rules out both a double
    // selection and none.
    EXPECT_NE(game.get("toggleKid").control()->isOn, game.get("toggleBaby").control()->isOn);
}

// The name of a case becomes the ending of its test name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stored, ShellMenuLevel,
                         testing::Values(MenuLevelCase{"empty", std::nullopt, false}, MenuLevelCase{"baby", 5, false},
                                         MenuLevelCase{"kid", 10, true}, MenuLevelCase{"other", 7, false},
                                         MenuLevelCase{"zero", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShellOptions, ChangeMusicAlternatesBetweenTheTwoTunesAndPlaysFromTheStart) {
    Game game({.scene = "opcje"});
    game.frames(2);
    sj::SceneObject& music = game.get("gameMusic");
    // Starts from a clip that is neither of the two tunes, which fixes what the first click does:
    // it has to choose muzyka1, and the alternation follows from there.
    music.audio()->clip = "sounds/brawo";
    const char* expected[] = {"sounds/muzyka1", "sounds/muzyka2", "sounds/muzyka1", "sounds/muzyka2"};
    int plays = music.audio()->playCount;
    for (const char* clip : expected) {
        game.click("btnChangeMusic");
        EXPECT_EQ(music.audio()->clip, clip);
        // The expected count goes up by one per click, so a clip that is swapped without being
        // played fails, and so does one that is started twice.
        EXPECT_EQ(music.audio()->playCount, ++plays);
    }
}

TEST(ShellOptions, AutomaticModeToggleWritesAndDeletesItsKey) {
    // The key is stored with the value 0 and the toggle still has to come up on: its presence
    // decides, not its number.
    Game game({.scene = "opcje", .prefs = {{"autoZapisPuzzle110", 0}}});
    game.frames(2);
    EXPECT_TRUE(game.get("toggleAuto").control()->isOn);
    game.click("toggleAuto");
    EXPECT_FALSE(game.prefs().has("autoZapisPuzzle110"));
    game.click("toggleAuto");
    EXPECT_TRUE(game.prefs().has("autoZapisPuzzle110"));
}

TEST(ShellMenu, QuitDialogOpensClosesAndEndsTheApp) {
    Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}});
    game.frames(2);
    EXPECT_FALSE(game.find("questionQuit"));
    game.click("btnQuit");
    EXPECT_TRUE(game.find("questionQuit"));
    // The dialog takes the place of the menu panel. find() passes over hidden objects, so a false
    // result here means hidden, not destroyed, and the panel is back after No.
    EXPECT_FALSE(game.find("panelMenu"));
    game.click("btnQuitNo");
    EXPECT_FALSE(game.find("questionQuit"));
    EXPECT_TRUE(game.find("panelMenu"));
    // Checked before the dialog is opened a second time, so that a quit request raised by No is
    // not mistaken for the one Yes makes.
    EXPECT_FALSE(game.engine().quitRequested());
    game.click("btnQuit");
    game.click("btnQuitYes");
    EXPECT_TRUE(game.engine().quitRequested());
}

TEST(ShellMenu, DeveloperLinkOpensTheSettableAddress) {
    struct Case { const char* given; const char* opened; };
    // The second case gives an empty setting, and the app then has to open its built-in address
    // rather than an empty one.
    for (Case c : {Case{"https://example.org/maker", "https://example.org/maker"},
                   Case{"", "https://example.org/starry-jigsaw"}}) {
        SCOPED_TRACE(c.opened);
        Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}, .settings = {.developerUrl = c.given}});
        game.frames(2);
        game.click("btnDeveloper");
        // The button puts up the parents' gate first, so the address opens after the gate has been
        // passed.
        passGate(game);
        // Comparing the whole list also proves that the address was opened once and that no other
        // was opened with it.
        EXPECT_EQ(game.engine().openedUrls(), std::vector<std::string>{c.opened});
    }
}

TEST(ShellMenu, TheAppTakesBothStoreAddressesFromTheEnvironment) {
    // The last argument makes setenv replace a value already present, so the environment the tests
    // are started in cannot change the result.
    setenv("SJ_DEVELOPER_URL", "https://example.org/maker", 1);
    setenv("SJ_STORE_URL", "https://example.org/store", 1);
    sj::RunSettings given = sj::runSettingsFromEnvironment({});
    // Both variables are removed before any check, so later tests do not inherit them and the
    // second read sees them as absent.
    unsetenv("SJ_DEVELOPER_URL");
    unsetenv("SJ_STORE_URL");
    sj::RunSettings unset = sj::runSettingsFromEnvironment({});
    EXPECT_EQ(given.developerUrl, "https://example.org/maker");
    EXPECT_EQ(given.storeUrl, "https://example.org/store");
    // A missing variable gives an empty string, the same value that leads to the built-in
    // developer address in the test above.
    EXPECT_EQ(unset.developerUrl, "");
    EXPECT_EQ(unset.storeUrl, "");
}

struct NavCase {
    const char* scene;
    const char* control;
    const char* leadsTo;
};

class ShellNavigation : public testing::TestWithParam<NavCase> {};

TEST_P(ShellNavigation, EveryButtonLeadsWhereItShould) {
    const NavCase& c = GetParam();
    Game game({.scene = c.scene, .prefs = {{"PrivasyShow", 1}}});
    game.frames(2);
    game.click(c.control);
    // The click asks for the new scene and the change happens at the end of the frame, so one
    // frame has to pass before the name is read.
    game.frames(1);
    EXPECT_EQ(game.engine().world().activeSceneName(), c.leadsTo);
}

// The album button of the game scene is expected to reach "loading", while the one in the menu
// goes straight to "album".
INSTANTIATE_TEST_SUITE_P(Buttons, ShellNavigation,
                         testing::Values(NavCase{"menu", "btnPlay", "gra"}, NavCase{"menu", "btnAlbum", "album"},
                                         NavCase{"menu", "btnOptions", "opcje"},
                                         NavCase{"menu", "btnStarPuzzle", "puzel"},
                                         NavCase{"opcje", "btnMenu", "menu"}, NavCase{"album", "btnMenu", "menu"},
                                         NavCase{"puzel", "btnMenu", "menu"}, NavCase{"album", "album4", "gra"},
                                         NavCase{"gra", "btnMenu", "menu"}, NavCase{"gra", "btnAlbum", "loading"}),
                         [](const auto& info) {
                             // The scene is part of the name because btnMenu occurs in four scenes
                             // and btnAlbum in two; the control alone would give duplicate test
                             // names.
                             return std::string(info.param.scene) + "_" + info.param.control;
                         });

TEST(ShellNavigation, AlbumEntryOpensItsOwnPicture) {
    Game game({.scene = "album", .prefs = {{"PrivasyShow", 1}}});
    game.frames(2);
    game.click("album12");
    // Read before another frame runs, so the click itself must have stored the picture number,
    // ahead of the scene that will use it.
    EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), 12);
}

TEST(ShellNavigation, ToLoadingHidesTheBannerFirst) {
    Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}});
    game.frames(2);
    sj::TestAds& ads = game.engine().testAds();
    // The banner is put up by hand and asserted visible, since the later check that it is hidden
    // would otherwise prove nothing.
    ads.showBanner(sj::AdPackage::BannerPosition::Top, sj::AdPackage::BannerType::Smart);
    ASSERT_TRUE(ads.bannerVisible());
    // Builds the call a control would make and invokes it directly, so openLoading is tested
    // without a button that leads to it.
    sj::Binding b;
    b.target = game.find("toGame");
    b.component = "Navigation";
    b.method = "openLoading";
    game.engine().controls().invoke(b);
    // Checked between the call and the next frame: the banner has to be gone while the menu is
    // still the active scene.
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(game.engine().world().activeSceneName(), "menu") << "the scene changes at the end of the frame";
    game.frames(1);
    EXPECT_EQ(game.engine().world().activeSceneName(), "loading");
}

// Gives each test a new game in the options with 110 finished pictures and the erase dialog
// already open.
class ShellErase : public testing::Test {
protected:
    // These four keys do not stand for finished pictures and have to survive whatever a test does
    // to the dialog; expectOthersKept checks them.
    Game game{{.scene = "opcje", .prefs = {{"zapisPuzel11013", 1}, {"lpPiecesPuzzleNew", 10}, {"soundsOffPuzzle", 1},
                                            {"nrObrazkaPuzzleNew", 42}}}};
    void SetUp() override {
        finishAll(game.prefs());
        game.frames(2);
        game.click("btnReset");
        // A failed assertion in SetUp makes the test body be skipped, so no test holds a button in
        // a dialog that did not open.
        ASSERT_TRUE(game.find("question"));
        ASSERT_FALSE(game.find("btnMusic"));
    }
    void expectOthersKept() {
        EXPECT_TRUE(game.prefs().has("zapisPuzel11013"));
        EXPECT_EQ(game.prefs().getInt("lpPiecesPuzzleNew"), 10);
        EXPECT_TRUE(game.prefs().has("soundsOffPuzzle"));
        EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), 42);
    }
};

TEST_F(ShellErase, AHoldJustShortOfFiveSecondsErasesNothingAndKeepsTheDialogOpen) {
    sj::clearLoggedLines();
    game.hold("btnErase", 4.9);
    EXPECT_EQ(finishedCount(game.prefs()), 110);
    EXPECT_TRUE(game.find("question"));
    // One line is logged for each full second held, so 4.9 seconds give four and the fifth, which
    // goes with the erase, is missing.
    EXPECT_EQ(countLines(), (std::vector<std::string>{"1", "2", "3", "4"}));
    expectOthersKept();
}

TEST_F(ShellErase, AFiveSecondHoldErasesEveryFinishedPictureAndClosesTheDialog) {
    sj::clearLoggedLines();
    game.hold("btnErase", 5.0);
    EXPECT_EQ(countLines(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(finishedCount(game.prefs()), 0);
    EXPECT_FALSE(game.find("question"));
    // These controls give way to the dialog while it is open, so finding them again shows that the
    // options are usable after the erase.
    for (const char* back : {"btnMusic", "btnSounds", "btnReset", "toggleAuto"}) EXPECT_TRUE(game.find(back)) << back;
    expectOthersKept();
}

// The ring shows the held share of the five seconds at every frame, growing between any two of them; letting
// go empties it and erases nothing.
TEST_F(ShellErase, TheRingFillsSmoothlyWithTheHeldTime) {
    sj::Vec2 at = game.engine().controls().rect(game.get("btnErase")).centre();
    // Presses without releasing, so the frames of the hold can be stepped one by one, which
    // game.hold would not allow.
    game.run("press " + std::to_string(at.x) + " " + std::to_string(at.y));
    // Taken right after the press: the ring is compared with engine time from this moment on, not
    // with a count of frames.
    const double pressedAt = game.engine().time();
    sj::Control& ring = *game.get("eraseRing").control();
    EXPECT_FLOAT_EQ(ring.fill(), 0.0f);
    float last = ring.fill();
    // 290 frames, about 4.83 seconds at 60 a second, take the ring to roughly 0.97: past the 0.95
    // checked below but short of the five seconds that erase.
    for (int frame = 1; frame <= 4 * 60 + 50; ++frame) {
        game.frames(1);
        const double held = game.engine().time() - pressedAt;
        ASSERT_NEAR(ring.fill(), held / 5.0, 1e-4) << "frame " << frame;
        ASSERT_GT(ring.fill(), last) << "frame " << frame;
        last = ring.fill();
    }
    EXPECT_GT(last, 0.95f);
    game.run("release");
    // No frame runs after the release, so letting go has to empty the ring at once.
    EXPECT_FLOAT_EQ(ring.fill(), 0.0f);
    EXPECT_EQ(finishedCount(game.prefs()), 110);
}

TEST_F(ShellErase, YesAndNoCloseTheDialogAndEraseNothing) {
    // Yes closes the dialog just as No does and leaves the pictures alone; erasing takes the hold.
    // The dialog is then reopened so that No is tried from the same state.
    game.click("btnEraseYes");
    EXPECT_FALSE(game.find("question"));
    EXPECT_TRUE(game.find("btnReset"));
    game.click("btnReset");
    game.click("btnEraseNo");
    EXPECT_FALSE(game.find("question"));
    EXPECT_EQ(finishedCount(game.prefs()), 110);
    expectOthersKept();
}
