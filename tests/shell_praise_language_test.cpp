// The praise in the player's language: the languages the system prefers pick the praise source's clip when
// the game scene starts, English when none of them has a clip; every language's clip is baked.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include "common/names.h"
#include "platform/internal/locale.h"
#include "common/GameSounds.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// Sets LANG (and clears LANGUAGE, which SDL also reads) for one test, restoring both afterwards.
class Lang {
public:
    explicit Lang(const char* value) {
        // Copies the old value into a string before setenv runs, since the pointer getenv returns
        // may not outlive a change to the variable. One that was not set stays empty in saved_.
        for (auto& [name, saved] : saved_) if (const char* v = std::getenv(name)) saved = v;
        setenv("LANG", value, 1);
        unsetenv("LANGUAGE");
    }
    ~Lang() {
        // A variable that was missing before is removed again, not set to an empty string, because
        // programs can treat the two differently.
        for (auto& [name, saved] : saved_) saved ? setenv(name, saved->c_str(), 1) : unsetenv(name);
    }

private:
    std::pair<const char*, std::optional<std::string>> saved_[2] = {{"LANG", {}}, {"LANGUAGE", {}}};
};

} // namespace

TEST(PraiseLanguage, TheGameSceneSpeaksTheLanguageOfLang) {
    // The last four rows fall back to English: Japanese has no clip, and "C" and an empty LANG
    // name no language. pt_BR and en_GB show that the region does not matter.
    struct Case { const char* lang; const char* clip; } cases[] = {
        {"de_DE.UTF-8", "sounds/praise_de"}, {"fr_FR.UTF-8", "sounds/praise_fr"}, {"es_ES.UTF-8", "sounds/praise_es"},
        {"it_IT.UTF-8", "sounds/praise_it"}, {"pl_PL.UTF-8", "sounds/praise_pl"}, {"pt_BR.UTF-8", "sounds/praise_pt"},
        {"en_GB.UTF-8", "sounds/praise_en"}, {"ja_JP.UTF-8", "sounds/praise_en"}, {"C", "sounds/praise_en"},
        {"", "sounds/praise_en"}};
    for (const Case& c : cases) {
        // Has to stand before the game, which reads the language as it starts. Being declared
        // first it is also destroyed last, so LANG is restored after the game has gone.
        Lang lang(c.lang);
        Game game({.scene = "gra", .languages = {}});   // no languages given: the system's
        game.frames(1);
        EXPECT_EQ(game.get("snd_brawo").audio()->clip, c.clip) << "LANG=" << c.lang;
    }
}

TEST(PraiseLanguage, TheFirstPreferredLanguageWithAClipWins) {
    // The order of the list decides: in ja, fr, de the first has no clip, so French wins and
    // German is not reached. A list without a match, or an empty one, gives English.
    struct Case { std::vector<std::string> preferred; std::string clip; } cases[] = {
        {{"ja", "fr", "de"}, "sounds/praise_fr"}, {{"pt", "en"}, "sounds/praise_pt"}, {{"nl", "sv"}, "sounds/praise_en"},
        {{}, "sounds/praise_en"}, {{"it", "pl"}, "sounds/praise_it"}};
    for (const Case& c : cases) EXPECT_EQ(GameSounds::praiseClip(c.preferred), c.clip) << c.preferred.size();
}

TEST(PraiseLanguage, LocaleNamesGiveTheirLanguage) {
    // The language is the part before "_", "-", "." or "@", in lower case, so "FR" gives "fr". Two
    // or three letters are accepted, as "fil" shows; "x", "12_34" and "english" give an empty
    // string, and so do "C" and "POSIX".
    struct Case { const char* locale; const char* language; } cases[] = {
        {"pt_BR.UTF-8", "pt"}, {"de-AT", "de"}, {"FR", "fr"}, {"sr@latin", "sr"}, {"fil_PH", "fil"}, {"C", ""},
        {"POSIX", ""}, {"C.UTF-8", ""}, {"", ""}, {"x", ""}, {"12_34", ""}, {"english", ""}};
    for (const Case& c : cases) EXPECT_EQ(sj::languageOf(c.locale), c.language) << c.locale;
}

TEST(PraiseLanguage, EveryLanguageHasItsBakedClip) {
    // Walks the same list the names header offers, so a language added there without a baked file
    // fails here.
    for (std::string_view language : clips::praiseLanguages) {
        std::filesystem::path file = std::filesystem::path(SJ_DATA_DIR) / (clips::praise(language) + ".ogg");
        // The order matters: file_size throws for a missing file, so the type is tested first and
        // a missing clip is reported as a failed check. The size test catches an empty file.
        EXPECT_TRUE(std::filesystem::is_regular_file(file) && std::filesystem::file_size(file) > 0) << file;
    }
}

TEST(PraiseLanguage, TheScriptedPlayerInspectsTheClipOfTheStartedLanguage) {
    sj::test::TempDir dir;
    std::filesystem::path script = dir.path() / "inspect.txt";
    // The temporary stream is closed at the end of this statement, so the script is fully written
    // before the game binary opens it.
    std::ofstream(script) << "wait 0.1\ninspect snd_brawo\nquit\n";
    for (const char* lang : {"de_DE.UTF-8", "pl_PL.UTF-8", "xx_XX.UTF-8"}) {
        // The game runs as a child process and inherits the environment, which is how the LANG set
        // here reaches it.
        Lang started(lang);
        sj::test::GameRun run = sj::test::runGameBinary("--headless --scene gra --assets " SJ_DATA_DIR " --data-dir " +
                                                        dir.path().string() + " --script " + script.string());
        ASSERT_EQ(run.code, 0) << run.out;
        auto at = run.out.find("{\"active\"");
        ASSERT_NE(at, std::string::npos) << run.out;
        // Cuts out the one line that starts with the inspect output, leaving the rest of the log
        // out of the parser. The assertion above guards substr against a start that was not found.
        nlohmann::json inspected = nlohmann::json::parse(run.out.substr(at, run.out.find('\n', at) - at));
        // The first two letters name the clip, so "de_DE.UTF-8" expects "sounds/praise_de"; the
        // made-up "xx" has none and expects the English one.
        std::string expected = std::string(lang).starts_with("xx") ? "sounds/praise_en" : "sounds/praise_" + std::string(lang, 2);
        EXPECT_EQ(inspected["clip"], expected) << lang;
    }
}
