// The words a parent reads, in the parent's language: every table has every text, the font has every letter,
// no text overflows its control on a small or a wide screen, and the system's language picks the table.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/view.h"
#include "platform/world.h"
#include "platform/internal/renderer.h"
#include "platform/texts.h"
#include "ads/RatingPrompt.h"
#include "shell/MenuScreen.h"
#include "shell/PhotoSetting.h"
#include "support/game.h"

using sj::test::Game;
using sj::test::GameRun;
using sj::test::runGameBinary;

namespace {

// Texts::available is compared with this list as a whole, order included, so the codes stay
// sorted; a table added to the texts folder needs its code here, which also brings it into the
// loops below.
const std::vector<std::string> kLanguages = {"de", "en", "es", "fr", "it", "pl", "pt"};

// Reads the file itself instead of going through sj::Texts, whose fallback to English would hide a
// missing table. A file that can't be opened leaves nothing to parse, and the parser throws, which
// fails the test.
nlohmann::json table(const std::string& language) {
    std::ifstream in(std::filesystem::path(SJ_DATA_DIR) / "texts" / (language + ".json"));
    return nlohmann::json::parse(in);
}

// A set makes the comparison blind to the order of entries in the files. Only top-level keys are
// collected, so the tables have to stay flat.
std::set<std::string> keysOf(const nlohmann::json& t) {
    std::set<std::string> keys;
    for (auto& [k, v] : t.items()) keys.insert(k);
    return keys;
}

} // namespace

TEST(Texts, EveryLanguageHasATableWithExactlyTheEnglishKeys) {
    EXPECT_EQ(sj::Texts::available(SJ_DATA_DIR), kLanguages);
    std::set<std::string> english = keysOf(table("en"));
    // Without this, an empty English table would match other empty ones and the loop would pass
    // having checked nothing.
    ASSERT_FALSE(english.empty());
    for (const std::string& l : kLanguages) {
        nlohmann::json t = table(l);
        EXPECT_EQ(keysOf(t), english) << l;
        // get throws on a value that is not a string, so this also holds every entry to plain
        // text.
        for (auto& [k, v] : t.items()) EXPECT_FALSE(v.get<std::string>().empty()) << l << " " << k;
    }
}

TEST(Texts, TheGameFontHasEveryLetterOfEveryLanguage) {
    // The glyph check needs a renderer, which the game is asked for with render; the ASSERT below
    // guards the pointer the loop goes through.
    Game game({.scene = "intro", .render = true});
    ASSERT_TRUE(game.engine().renderer());
    for (const std::string& l : kLanguages) {
        const nlohmann::json t = table(l);
        for (auto& [k, v] : t.items())
            EXPECT_TRUE(game.engine().renderer()->missingGlyphs(v.get<std::string>()).empty()) << l << " " << k;
    }
}

TEST(Texts, AMissingLanguageOrKeyFallsBackToEnglish) {
    // Neither code has a table, so the whole preference list is used up and English is what
    // remains.
    sj::Texts klingon(SJ_DATA_DIR, {"tlh", "xx"});
    EXPECT_EQ(klingon.language(), "en");
    EXPECT_EQ(klingon.get("privacy.title"), "Privacy");
    // The list is tried in order: xx is skipped, de has a table and wins, and fr is not reached
    // although it has one too.
    sj::Texts german(SJ_DATA_DIR, {"xx", "de", "fr"});
    EXPECT_EQ(german.language(), "de") << "the first preferred language that has a table";
    EXPECT_EQ(german.get("privacy.title"), "Datenschutz");
    // An unknown key comes back as itself, so a missing text shows its key on screen instead of a
    // blank.
    EXPECT_EQ(german.get("no.such.text"), "no.such.text");
    EXPECT_EQ(german.resolve("plain words"), "plain words");
    // The leading @ marks a key to look up; the plain words above have none and pass through
    // unchanged.
    EXPECT_EQ(german.resolve("@rating.dontAsk"), "Nicht mehr fragen");
}

// A word taken from another maker (it survives only in data no one sees), looked for in any letter case.
bool borrowsAName(std::string text) {
    // The cast to unsigned char matters: letters outside ASCII are UTF-8 bytes above 127, which
    // may be negative as char, and tolower is undefined for those. The text is taken by value, so
    // the caller's string keeps its case.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text.find("quillory") != std::string::npos;
}

// The developer button names the game itself beside its icon, in every language.
TEST(Texts, TheDeveloperButtonShowsTheGamesOwnNameAndIconInEveryLanguage) {
    for (const std::string& l : kLanguages) {
        Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}, .languages = {l}});
        game.frames(2);
        EXPECT_EQ(game.get("btnDeveloper").control()->text, "Starry Jigsaw") << l;
        sj::SceneObject& icon = game.get("btnDeveloperIcon");
        EXPECT_TRUE(icon.activeInHierarchy()) << l;
        EXPECT_FALSE(icon.control()->image.empty()) << l;
        EXPECT_EQ(icon.parent(), &game.get("btnDeveloper")) << l << ": the icon sits on the button";
    }
}

// Nothing a player sees carries the borrowed name: no text of any table, no text of any control of any scene
// (hidden panels too), not the credits, and neither address a link opens when the run gives none.
TEST(Texts, NoTextAPlayerSeesAndNoDefaultAddressBorrowsAnotherMakersName) {
    for (const std::string& l : kLanguages) {
        const nlohmann::json words = table(l);
        for (auto& [key, text] : words.items()) EXPECT_FALSE(borrowsAName(text.get<std::string>())) << l << " " << key;
    }
    // Names of the controls whose words were checked. The expectations after the loop use it to
    // prove that the sweep reached hidden panels, since a sweep that found no controls would
    // otherwise pass.
    std::set<std::string> read;
    for (const char* scene : {"intro", "menu", "opcje", "gra", "album", "loading", "puzel"}) {
        Game game({.scene = scene, .prefs = {{"PrivasyShow", 1}}});
        game.frames(2);
        for (sj::SceneObject* o : game.engine().world().objects()) {
            // Whether the object is active is deliberately not asked here, so closed panels are
            // read as well.
            if (!o->control() || o->control()->text.empty()) continue;
            read.insert(o->name());
            EXPECT_FALSE(borrowsAName(o->control()->text)) << scene << " " << o->name() << ": " << o->control()->text;
        }
    }
    for (const char* shown : {"btnDeveloper", "privacyText", "rateTitle", "gateForGrownUps"})
        EXPECT_TRUE(read.contains(shown)) << shown << ": the sweep reads hidden panels' words too";
    std::ifstream credits(std::filesystem::path(SJ_DATA_DIR) / "CREDITS");
    // An unopened stream would give the loop below no lines, and the check would pass unseen.
    ASSERT_TRUE(credits) << "the credits a parent can open";
    for (std::string line; std::getline(credits, line);) EXPECT_FALSE(borrowsAName(line)) << line;
    for (std::string address : {std::string(MenuScreen::defaultDeveloperUrl), std::string(RatingPrompt::defaultStoreUrl)}) {
        EXPECT_FALSE(borrowsAName(address)) << address;
        EXPECT_TRUE(address.find("starry-jigsaw") != std::string::npos || address.find("starryjigsaw") != std::string::npos)
            << address << ": an address under the project's own name";
    }
}

struct Screen { int width, height; };

// An empty fixture that only carries the window size to the test through GetParam.
class TextsFit : public ::testing::TestWithParam<Screen> {};

// Every text control of the scenes that show words, with every panel shown, in every language.
TEST_P(TextsFit, NoTextOverflowsItsControlInAnyLanguage) {
    for (const std::string& l : kLanguages) {
        for (const char* scene : {"menu", "opcje", "goodnight"}) {
            Game game({.scene = scene, .width = GetParam().width, .height = GetParam().height, .render = true,
                       .languages = {l}});
            game.frames(2);
            sj::Engine& e = game.engine();
            // Everything is switched on in a pass of its own, so no rectangle is measured while
            // other controls are still hidden.
            for (sj::SceneObject* o : e.world().objects()) if (o->control() && !o->activeSelf()) o->setActive(true);
            for (sj::SceneObject* o : e.world().objects()) {
                sj::Control* c = o->control();
                if (!c || c->text.empty()) continue;
                sj::ScreenRect r = e.controls().rect(*o);
                // Adding a half before the cast rounds to the nearest pixel: size 34 at a scale of
                // 0.84375 is 28.69, which becomes 29 and not 28.
                int px = static_cast<int>(c->fontSize * e.view().canvasScale() + 0.5f);
                sj::Vec2 size = e.renderer()->textSize(c->text, px);
                // One pixel of slack absorbs rounding of the font size and the rectangle.
                EXPECT_LE(size.x, r.w + 1) << l << " " << scene << " " << o->name() << " is too wide: " << size.x << "x" << size.y << " in " << r.w << "x" << r.h;
                EXPECT_LE(size.y, r.h + 1) << l << " " << scene << " " << o->name() << " is too tall";
            }
            // string_view compares the characters; == on two const char pointers would compare
            // addresses.
            if (std::string_view(scene) == "opcje") {   // each line the photo note can show
                PhotoSetting* photos = game.get("photoSetting").get<PhotoSetting>();
                ASSERT_NE(photos, nullptr);
                sj::SceneObject& noteObject = game.get("photoNote");
                sj::ScreenRect r = e.controls().rect(noteObject);
                int px = static_cast<int>(noteObject.controlOrThrow().fontSize * e.view().canvasScale() + 0.5f);
                for (const std::string* line : {&photos->howToText, &photos->removedText, &photos->addedText, &photos->notAPhotoText,
                                                &photos->albumFullText, &photos->notKeptText}) {
                    // A field may hold an @ key, so it is resolved to the words shown before
                    // measuring; the failure message prints the field as stored.
                    sj::Vec2 size = e.renderer()->textSize(e.texts().resolve(*line), px);
                    EXPECT_TRUE(size.x <= r.w + 1 && size.y <= r.h + 1) << l << " photo note " << *line << ": " << size.x << "x" << size.y << " in " << r.w << "x" << r.h;
                }
            }
            // These two texts are measured by key, not through a scene control: the note against
            // the full window width, the banner label against a strip 60 canvas units high.
            float s = e.view().canvasScale();
            sj::Vec2 note = e.renderer()->textSize(e.texts().get("ads.pageNote"), static_cast<int>(34 * s));
            EXPECT_LE(note.x, e.view().screenSize().x) << l << ": the test ad page's note is " << note.x << " wide";
            sj::Vec2 banner = e.renderer()->textSize(e.texts().get("ads.banner"), static_cast<int>(34 * s));
            EXPECT_LE(banner.y, 60 * s) << l << ": the banner label";
        }
    }
}

// The generator names each case by its size, such as 1024x768; gtest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Screens, TextsFit, testing::Values(Screen{1024, 768}, Screen{2400, 1080}, Screen{1080, 2400}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// As a parent starts the game: the system's language, from LANG, picks the privacy panel's words.
TEST(Texts, TheSystemLanguageChoosesTheTable) {
    std::string script = (std::filesystem::temp_directory_path() / "sj-texts-inspect.txt").string();
    // The temporary stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the binary reads it.
    std::ofstream(script) << "wait 0.2\ninspect privacyText\n";
    // fi has no table and stands for an unsupported system language, for which the English body is
    // expected.
    for (const std::string& l : std::vector<std::string>{"de", "fr", "es", "it", "pl", "pt", "en", "fi"}) {
        std::string expected = table(l == "fi" ? "en" : l)["privacy.body"].get<std::string>();
        // A fresh data folder for each run keeps saved settings from reaching the next language.
        sj::test::TempDir user;
        // The three variables removed here outrank LANG by convention and would override it on a
        // developer's machine. The made-up territory in de_XX.UTF-8 shows that the language part
        // alone is enough.
        GameRun r = runGameBinary("--headless --scene menu --assets " SJ_DATA_DIR " --data-dir " + user.path().string() + " --script " + script,
                                  "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + l + "_" + (l == "en" ? "GB" : "XX") + ".UTF-8");
        ASSERT_EQ(r.code, 0) << r.out;
        // Log lines may come before the report, so parsing starts at the first brace followed by a
        // quote. With exceptions off, bad JSON gives a discarded value, and the ASSERT can then
        // print the whole output.
        nlohmann::json shown = nlohmann::json::parse(r.out.substr(r.out.find("{\"")), nullptr, false);
        ASSERT_FALSE(shown.is_discarded()) << r.out;
        EXPECT_EQ(shown.value("text", ""), expected) << l;
    }
}
