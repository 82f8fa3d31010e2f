// The options screen in words a parent reads: a caption under each option in the parent's language, clear
// of every control, and a switch state that reads without colour (a tick while on, a cross while off).
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/world.h"
#include "support/game.h"

namespace {

using sj::test::Game;

// The words the options screen shows at start, by object: every active text control with a text.
std::map<std::string, std::string> shownWords(const std::string& language) {
    // The language is handed to the game directly, so the result does not depend on the system the
    // tests run on.
    Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}, .languages = {language}});
    game.frames(2);
    std::map<std::string, std::string> words;
    for (sj::SceneObject* o : game.engine().world().objects()) {
        // Hidden texts and empty ones are left out, so the map holds what a parent could read. It
        // is keyed by object name, which lets the same caption be compared across languages.
        const sj::Control* c = o->control();
        if (c && c->kind == sj::ControlKind::Text && !c->text.empty() && o->activeInHierarchy()) words[o->name()] = c->text;
    }
    return words;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: with one spanning 0
// to 10 and the next starting at 10, 10 < 10 is false.
bool overlap(const sj::ScreenRect& a, const sj::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(OptionsWords, EveryLanguageShowsAtLeastSixCaptionsOfItsOwn) {
    std::map<std::string, std::string> english = shownWords("en");
    EXPECT_GE(english.size(), 6u);
    for (const char* language : {"de", "fr", "es", "it", "pl", "pt"}) {
        SCOPED_TRACE(language);
        int own = 0;
        // A text counts when English has an object of the same name with different words. The
        // count() test comes first because english[name] would otherwise add an empty entry and
        // let an unmatched name pass as a translation.
        for (const auto& [name, text] : shownWords(language)) own += english.count(name) && english[name] != text;
        EXPECT_GE(own, 6) << "captions that differ from the English ones";
    }
}

TEST(OptionsWords, NoCaptionLiesOverAControlAtAnyScreenShape) {
    // Covers 4:3, 16:9 and 20:9 screens and a tall 9:20 one, since the layout has to hold in
    // portrait too.
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}, .width = w, .height = h});
        game.frames(2);
        sj::Engine& e = game.engine();
        int captions = 0;
        for (sj::SceneObject* caption : e.world().objects()) {
            // rfind with position 0 matches at the start of the name alone, so this keeps the
            // objects whose names begin with "caption".
            if (caption->name().rfind("caption", 0) != 0) continue;
            ++captions;
            for (sj::SceneObject* o : e.world().objects()) {
                const sj::Control* c = o->control();
                // Passes over what a caption may lie on: other texts, controls with raycast off,
                // hidden ones, and those 4000 or more wide, which would overlap a caption wherever
                // it stood.
                if (!c || c->kind == sj::ControlKind::Text || !c->raycast || !o->activeInHierarchy() || c->size.x >= 4000) continue;
                EXPECT_FALSE(overlap(e.controls().rect(*caption), e.controls().rect(*o))) << caption->name() << " over " << o->name();
            }
        }
        // Without this count the test would pass on a screen that has no captions, because the
        // loops would then compare nothing.
        EXPECT_EQ(captions, 6);
    }
}

// Each switch, switched twice: the tick and the cross follow it, whatever the store said at start.
TEST(OptionsWords, EachSwitchShowsATickWhileOnAndACrossWhileOff) {
    // offKey is the stored key in all four rows, but what its presence means differs: for music
    // and sounds it means off, for the two toggles it means on. storedMeansOn tells them apart.
    struct Switch { const char* control; const char* tick; const char* cross; const char* offKey; bool storedMeansOn; };
    const Switch switches[] = {
        {"btnMusic", "musicOn", "musicFalse", "muzykaOnOffPuzzle", false},
        {"btnSounds", "soundsOn", "soundsFalse", "soundsOffPuzzle", false},
        {"toggleAuto", "toggleAutoOn", "toggleAutoOff", "autoZapisPuzzle110", true},
        {"toggleEasyTouch", "toggleEasyTouchOn", "toggleEasyTouchOff", "easyTouchPuzzle110", true},
    };
    for (const Switch& s : switches) {
        for (bool stored : {false, true}) {
            SCOPED_TRACE(std::string(s.control) + (stored ? ", key stored" : ", key absent"));
            sj::test::GameOptions options{.scene = "opcje", .prefs = {{"PrivasyShow", 1}}};
            if (stored) options.prefs.push_back({s.offKey, 1});
            Game game(options);
            game.frames(2);
            // The switch starts on when the key's presence agrees with its meaning. An absent
            // music key gives false == false, so on; an absent toggleAuto key gives false == true,
            // so off.
            bool on = stored == s.storedMeansOn;
            // The state is checked before each click: as it starts, after one click and after two,
            // which brings it back to where it began.
            for (int flip = 0; flip < 3; ++flip) {
                // get() also returns hidden objects, unlike find(), so both marks can be asked for
                // their state whichever one is showing.
                EXPECT_EQ(game.get(s.tick).activeInHierarchy(), on) << "flip " << flip;
                EXPECT_EQ(game.get(s.cross).activeInHierarchy(), !on) << "flip " << flip;
                game.click(s.control);
                game.frames(1);
                on = !on;
            }
        }
    }
}

// The erase dialog explains itself: its words say what holding does, the ring starts empty and grows
// through the hold, and a note that was not there before confirms the erase once the dialog has closed.
TEST(OptionsWords, TheEraseDialogSaysWhatHoldingDoesAndANoteConfirmsTheErase) {
    Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}, {"puzzleNewobrazek4(Clone)", 1}}});
    game.frames(2);
    // The note must be hidden at the start, or seeing it later would not prove that the erase
    // brought it up.
    EXPECT_FALSE(game.get("eraseDone").activeInHierarchy());
    game.click("btnReset");
    // Compared with the text table instead of a fixed sentence, so the wording can be edited
    // without touching this test.
    EXPECT_EQ(game.get("eraseHowTo").control()->text, game.engine().texts().get("erase.howTo"));
    sj::Control& ring = *game.get("eraseRing").control();
    EXPECT_FLOAT_EQ(ring.fill(), 0.0f) << "the ring is empty before the hold";

    sj::Vec2 at = game.engine().controls().rect(game.get("btnErase")).centre();
    game.run("press " + std::to_string(at.x) + " " + std::to_string(at.y));
    int growths = 0;
    float last = ring.fill();
    // 305 frames at 60 a second are about 5.08 seconds, so the press outlasts the five seconds and
    // the loop also sees what happens while the finger stays down.
    for (int frame = 0; frame < 5 * 60 + 5; ++frame) {
        game.frames(1);
        growths += ring.fill() > last;
        last = ring.fill();
        // Checked on each frame, including those after the ring is full: the note has to wait for
        // the release.
        EXPECT_FALSE(game.get("eraseDone").activeInHierarchy()) << "confirmed before the release";
    }
    EXPECT_GE(growths, 5);
    // The ring stops at full when the hold runs past five seconds; it neither goes beyond 1 nor
    // starts again.
    EXPECT_FLOAT_EQ(last, 1.0f);
    game.run("release");
    EXPECT_FALSE(game.prefs().has("puzzleNewobrazek4(Clone)"));
    EXPECT_FALSE(game.find("question"));
    ASSERT_TRUE(game.get("eraseDone").activeInHierarchy());
    EXPECT_EQ(game.get("eraseDone").control()->text, "All finished pictures are cleared.");
    // The note is seen right after the release and has to be gone 4.5 seconds later, so a longer
    // display time would need a longer wait here.
    game.wait(4.5);
    EXPECT_FALSE(game.get("eraseDone").activeInHierarchy()) << "the note goes after a few seconds";
}

TEST(OptionsWords, AShortHoldOrAClosedDialogConfirmsNothing) {
    // Each act is a line of the game's script language, so one loop can cover both a hold that is
    // too short and the two buttons. A new game per act keeps them from affecting one another.
    for (const char* act : {"hold btnErase 4.9", "click btnEraseYes", "click btnEraseNo"}) {
        SCOPED_TRACE(act);
        Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}, {"puzzleNewobrazek4(Clone)", 1}}});
        game.frames(2);
        game.click("btnReset");
        game.run(act);
        game.frames(2);
        EXPECT_FALSE(game.get("eraseDone").activeInHierarchy());
        EXPECT_TRUE(game.prefs().has("puzzleNewobrazek4(Clone)"));
    }
}

} // namespace
