// The options screen in words a parent reads: a caption under each option in the parent's language, clear
// of every control, and a switch state that reads without colour (a tick while on, a cross while off).
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "support/game.h"

namespace {

using sj::test::Game;

// The words the options screen shows at start, by object: every active text control with a text.
std::map<std::string, std::string> shownWords(const std::string& language) {
    Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}, .languages = {language}});
    game.frames(2);
    std::map<std::string, std::string> words;
    for (sj::SceneObject* o : game.engine().world().objects()) {
        const sj::Control* c = o->control();
        if (c && c->kind == sj::ControlKind::Text && !c->text.empty() && o->activeInHierarchy()) words[o->name()] = c->text;
    }
    return words;
}

bool overlap(const sj::ScreenRect& a, const sj::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(OptionsWords, EveryLanguageShowsAtLeastSixCaptionsOfItsOwn) {
    std::map<std::string, std::string> english = shownWords("en");
    EXPECT_GE(english.size(), 6u);
    for (const char* language : {"de", "fr", "es", "it", "pl", "pt"}) {
        SCOPED_TRACE(language);
        int own = 0;
        for (const auto& [name, text] : shownWords(language)) own += english.count(name) && english[name] != text;
        EXPECT_GE(own, 6) << "captions that differ from the English ones";
    }
}

TEST(OptionsWords, NoCaptionLiesOverAControlAtAnyScreenShape) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}, .width = w, .height = h});
        game.frames(2);
        sj::Engine& e = game.engine();
        int captions = 0;
        for (sj::SceneObject* caption : e.world().objects()) {
            if (caption->name().rfind("caption", 0) != 0) continue;
            ++captions;
            for (sj::SceneObject* o : e.world().objects()) {
                const sj::Control* c = o->control();
                if (!c || c->kind == sj::ControlKind::Text || !c->raycast || !o->activeInHierarchy() || c->size.x >= 4000) continue;
                EXPECT_FALSE(overlap(e.controls().rect(*caption), e.controls().rect(*o))) << caption->name() << " over " << o->name();
            }
        }
        EXPECT_EQ(captions, 6);
    }
}

// Each switch, switched twice: the tick and the cross follow it, whatever the store said at start.
TEST(OptionsWords, EachSwitchShowsATickWhileOnAndACrossWhileOff) {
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
            bool on = stored == s.storedMeansOn;
            for (int flip = 0; flip < 3; ++flip) {
                EXPECT_EQ(game.get(s.tick).activeInHierarchy(), on) << "flip " << flip;
                EXPECT_EQ(game.get(s.cross).activeInHierarchy(), !on) << "flip " << flip;
                game.click(s.control);
                game.frames(1);
                on = !on;
            }
        }
    }
}

} // namespace
