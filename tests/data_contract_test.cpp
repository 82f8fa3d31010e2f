// The data contract: every shipped scene with its parts and every template names only known keys, component
// types, fields and handlers, references that resolve and art, sounds and templates that exist; small broken
// scenes show the check and the loader name each kind of fault.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include "decor/AnimalAct.h"
#include "decor/TiledBackground.h"
#include "common/names.h"
#include "pictures/AlbumEntry.h"
#include "puzzle/RewardStar.h"
#include "platform/internal/scene_check.h"
#include "puzzle/PieceTarget.h"
#include "puzzle/PieceTrigger.h"
#include "common/GameSounds.h"
#include "shell/KeepAwake.h"
#include "shell/ScreenFit.h"
#include "common/TapSound.h"
#include "support/game.h"
#include "support/probe.h"

namespace {

namespace fs = std::filesystem;
using sj::test::Game;
using Problems = std::vector<std::string>;

// Root of the shipped data, handed in by the build as a macro. Checks of the real scenes and
// templates read below it, while the deliberately broken samples come from Game::testData().
const fs::path kData = SJ_DATA_DIR;

// Gives the file names without ".json" found directly in the folder. Subfolders are not entered,
// so listing "scenes" leaves out what lies in "scenes/parts". The iteration order of a directory
// is unspecified, hence the sort, which makes failures come in the same order on each run.
std::vector<std::string> jsonNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Works in two directions: each scene the code names must have a file, and each file found must
// pass, so a scene that no constant names is checked as well.
TEST(DataContract, EveryShippedSceneWithItsPartsKeepsIt) {
    const std::vector<std::string> scenes = jsonNames(kData / "scenes");
    for (std::string_view s : {scenes::intro, scenes::menu, scenes::options, scenes::game,
                               scenes::album, scenes::loading, scenes::starPuzzle})
        EXPECT_TRUE(std::count(scenes.begin(), scenes.end(), s)) << "no scene " << s;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        // Comparing with an empty list, rather than asking whether the list is empty, makes a
        // failure print the problems themselves.
        EXPECT_EQ(sj::checkScene(kData, scene), Problems{});
        // the loader agrees: the log watch fails the test on any complaint while the scene loads and starts
        Game game({.scene = scene});
        game.frames(2);
    }
}

// Collects the names that the scenes list under "includes" and looks up each part file among them.
// Only the scene files' own lists are read, so a part named solely by another part would be
// reported here.
TEST(DataContract, EverySceneFilePartBelongsToAScene) {
    std::set<std::string> included;
    for (const std::string& scene : jsonNames(kData / "scenes")) {
        std::ifstream in(kData / "scenes" / (scene + ".json"));
        // A scene without "includes" yields an empty array and adds nothing.
        for (const auto& inc : nlohmann::json::parse(in).value("includes", nlohmann::json::array()))
            included.insert(inc.get<std::string>());
    }
    for (const std::string& part : jsonNames(kData / "scenes" / "parts"))
        EXPECT_TRUE(included.count(part)) << "scene part " << part << " is in no scene, so nothing checks or loads it";
}

// Walks the folder tree, since templates also lie in subfolders and jsonNames would not reach
// those.
TEST(DataContract, EveryTemplateKeepsIt) {
    int pictures = 0, checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(kData / "templates")) {
        if (e.path().extension() != ".json") continue;
        // The name is the path below "templates" without its extension and with forward slashes on
        // every platform: templates/tiles/a.json becomes "tiles/a", the form in which
        // checkTemplate takes it.
        std::string name = fs::relative(e.path(), kData / "templates").replace_extension().generic_string();
        SCOPED_TRACE(name);
        EXPECT_EQ(sj::checkTemplate(kData, name), Problems{});
        // The comparison adds 1 for a picture template and 0 for another.
        pictures += name.starts_with("obrazek");
        ++checked;
    }
    // Ties the number of picture files to the constant: adding or removing a picture template
    // without changing counts::pictures fails here.
    EXPECT_EQ(pictures, counts::pictures);
    EXPECT_GT(checked, pictures) << "the tile templates are checked too";
}

// Every object of a loaded scene, active or not, that carries a component of type T.
template <class T> std::vector<sj::SceneObject*> carrying(Game& game) {
    // Goes through the world's full object list without asking whether an object is active. The
    // pointers belong to the world, so they must not be used after the game they came from.
    std::vector<sj::SceneObject*> out;
    for (sj::SceneObject* o : game.engine().world().objects())
        if (o->get<T>()) out.push_back(o);
    return out;
}

// Reads the raw JSON instead of a loaded game, then compares two statements of the same numbering:
// the piece number on each trigger or target, and the position of its reference in the board's
// lists.
TEST(DataContract, EveryTemplateNumbersItsTriggersAndTargetsAndSetsItsPreviewScale) {
    for (int n = 0; n < counts::pictures; ++n) {
        SCOPED_TRACE(templates::picture(n));
        std::ifstream in(kData / "templates" / (templates::picture(n) + ".json"));
        const nlohmann::json board = nlohmann::json::parse(in);
        std::map<std::string, int> numberOf;   // object id to the piece its PieceTrigger or PieceTarget names
        for (const nlohmann::json& child : board["children"]) {
            // Looks at children and grandchildren only, so a trigger or target nested deeper would
            // not enter the map. The pointers refer into the parsed board, which outlives them.
            std::vector<const nlohmann::json*> objects{&child};
            if (child.contains("children"))
                for (const nlohmann::json& grandchild : child["children"]) objects.push_back(&grandchild);
            for (const nlohmann::json* o : objects)
                for (const nlohmann::json& c : o->value("components", nlohmann::json::array()))
                    if (c["type"] == "PieceTrigger" || c["type"] == "PieceTarget")
                        numberOf[o->value("id", o->value("name", ""))] = c["fields"].value("piece", -1);
        }
        // The lists are read from the first component of the template's root, so the order of the
        // root's components matters to this test.
        const nlohmann::json& fields = board["components"][0]["fields"];
        for (const char* list : {"pieceTriggers", "targets"}) {
            // Fatal on purpose: the loop below indexes the list up to piecesToFinish, and a
            // shorter list would be read past its end.
            ASSERT_EQ(fields[list].size(), size_t(counts::piecesToFinish)) << list;
            // Entry k must lead to the object numbered k. If the third reference (k = 2) led to an
            // object whose piece is 3, this would fail.
            for (int k = 0; k < counts::piecesToFinish; ++k)
                EXPECT_EQ(numberOf[fields[list][k]["ref"].get<std::string>()], k) << list << " " << k;
        }
        ASSERT_TRUE(fields.contains("previewScale"));
        // Narrowing to float comes first so that the exact comparison holds: 0.44 as a double does
        // not equal 0.44f.
        const float x = fields["previewScale"][0], y = fields["previewScale"][1];
        // Only x may be negative, which mirrors the preview; -0.44 therefore goes with a y of
        // 0.44.
        EXPECT_TRUE((x == 0.44f || x == 0.37f || x == -0.44f) && y == std::fabs(x)) << x << ", " << y;
    }
}

// Three conditions together: every number is in range, none repeats, and there are as many numbers
// as pictures.
TEST(DataContract, TheAlbumNumbersEachPictureOnce) {
    Game game({.scene = std::string(scenes::album)});
    game.frames(1);
    std::set<int> pictures;
    for (sj::SceneObject* o : carrying<AlbumEntry>(game)) {
        int n = o->get<AlbumEntry>()->picture;
        EXPECT_TRUE(n >= 0 && n <= counts::lastPicture) << o->name();
        // insert reports false in its second member when the number was already there, which
        // catches two entries showing one picture.
        EXPECT_TRUE(pictures.insert(n).second) << "picture " << n << " twice";
    }
    EXPECT_EQ(pictures.size(), size_t(counts::pictures));
}

// In the game scene every star and animal a child can tap has its sound set on it, and the effects switch
// mutes each of those sounds.
TEST(DataContract, EveryTappableRewardHasItsOwnSoundAndTheSwitchMutesIt) {
    Game game({.scene = std::string(scenes::game)});
    game.frames(1);
    // The list joins two kinds of object. Stars tagged starPieceStar are left out below, and the
    // expected total then guards against a kind silently dropping out of the loop.
    std::vector<sj::SceneObject*> tappable = carrying<AnimalAct>(game);
    for (sj::SceneObject* star : carrying<RewardStar>(game))
        if (!star->hasTag(tags::starPieceStar)) tappable.push_back(star);
    EXPECT_EQ(tappable.size(), 5u + 11u) << "five animals, ten plain stars and the melody star";
    const std::vector<sj::ObjRef>& muted = GameSounds::current().mutedWhenOff;
    for (sj::SceneObject* o : tappable) {
        const TapSound* sound = o->get<TapSound>();
        // Both assertions are fatal because the lines after them go through the pointer and then
        // the reference.
        ASSERT_NE(sound, nullptr) << o->name();
        ASSERT_TRUE(sound->sound) << o->name();
        EXPECT_NE(sound->sound->audio(), nullptr) << o->name();
        // Membership goes by equality of the references, so the list must name the very object
        // that the tap sound names, not another object with the same clip.
        EXPECT_NE(std::find(muted.begin(), muted.end(), sound->sound), muted.end()) << o->name() << ": not muted";
    }
}

// Which scenes fit the camera by the game's sizes, start the pattern on a random tile and keep the screen
// awake: each is a field or a component in the scene, and these are the shipped choices.
TEST(DataContract, EachSceneSetsItsOwnModes) {
    // One row per scene with the values it must have. A new scene is not covered until it gets a
    // row.
    struct Modes { std::string_view scene; std::string_view fit; bool randomTile, awake; };
    for (const Modes& m : {Modes{scenes::game, ScreenFit::gameSizesFit, true, true},
                           Modes{scenes::menu, ScreenFit::keepWidthFit, false, false},
                           Modes{scenes::options, ScreenFit::keepWidthFit, false, true},
                           Modes{scenes::album, ScreenFit::keepWidthFit, false, true},
                           Modes{scenes::loading, ScreenFit::keepWidthFit, false, true},
                           Modes{scenes::starPuzzle, ScreenFit::keepWidthFit, false, true},
                           Modes{scenes::intro, ScreenFit::keepWidthFit, false, true}}) {
        SCOPED_TRACE(m.scene);
        Game game({.scene = std::string(m.scene)});
        std::vector<sj::SceneObject*> fits = carrying<ScreenFit>(game);
        ASSERT_EQ(fits.size(), 1u);
        EXPECT_EQ(fits[0]->get<ScreenFit>()->fitMode, m.fit);
        std::vector<sj::SceneObject*> patterns = carrying<TiledBackground>(game);
        // A scene without a tiled background is accepted whatever its row says, so randomTile is
        // tested only where a pattern exists.
        if (!patterns.empty()) { EXPECT_EQ(patterns[0]->get<TiledBackground>()->randomTileAtStart, m.randomTile); }
        EXPECT_EQ(carrying<KeepAwake>(game).size(), m.awake ? 1u : 0u);
        EXPECT_EQ(carrying<PieceTarget>(game).size(), m.scene == scenes::game ? 5u : 0u) << "the first board's targets";
        EXPECT_EQ(carrying<PieceTrigger>(game).size(), m.scene == scenes::game ? 5u : 0u);
    }
}

// The counterpart to the broken scenes: it comes from the same test data and passes, so a problem
// reported for one of those stems from its own fault.
TEST(DataContract, AWellFormedSceneWithAPartPasses) {
    EXPECT_EQ(sj::checkScene(Game::testData(), "contract_ok"), Problems{});
    Game game({.scene = "contract_ok", .assets = Game::testData()});
    EXPECT_NE(game.engine().world().findAny("partItem"), nullptr);
}

// One row per kind of fault. Both texts are searched for as parts of a longer line, so they need
// not hold the whole message.
struct Broken {
    const char* scene;
    const char* problem;      // what the check says
    const char* loaderLine;   // what loading logs ("": the loader cannot see it, only the check)
};

// Adds nothing to the base; it gives the parameterised test its suite name and row type.
class BrokenScene : public ::testing::TestWithParam<Broken> {};

// Runs each broken scene through the check and then through the loader, since the two find faults
// separately and a row may expect only the check to speak.
TEST_P(BrokenScene, TheCheckNamesTheFaultAndTheLoaderKeepsTheRest) {
    const Broken& b = GetParam();
    const Problems problems = sj::checkScene(Game::testData(), b.scene);
    // Exactly one problem: a single fault must not set off follow-on complaints. This is fatal
    // because problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(b.problem), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("scenes/" + std::string(b.scene) + ".json"), std::string::npos) << problems[0];

    // The expectation has to stand before the game is built, as the scene loads during
    // construction and the log watch would fail the test on an unannounced complaint.
    if (*b.loaderLine) sj::test::expectLog(b.loaderLine);
    Game game({.scene = b.scene, .assets = Game::testData()});
    if (*b.loaderLine) { EXPECT_TRUE(game.logged(b.loaderLine)); }
    const sj::SceneObject* watcher = game.engine().world().findAny("watcher");
    ASSERT_NE(watcher, nullptr) << "the object with the fault still loads";
    EXPECT_NE(watcher->get<sj::test::probe>(), nullptr) << "with its known component";
}

// The generator at the end names each case after its scene, so a failure reads broken_field rather
// than a number. Such names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenScene, ::testing::Values(
    Broken{"broken_component", "unknown component type \"NoSuchComponent\"", "Unknown component type \"NoSuchComponent\" on watcher"},
    Broken{"broken_field", "unknown field probe.labl", "Unknown field probe.labl in scene broken_field"},
    Broken{"broken_handler", "unbound handler probe.pong", ""},
    Broken{"broken_arg", "handler probe.ping takes no number", ""},
    Broken{"broken_reference", "unresolved reference \"nobody\"", "Unresolved reference \"nobody\" in scene broken_reference"},
    Broken{"broken_image", "missing image \"pictures/none/all\"", ""},
    Broken{"broken_emitter_image", "missing image \"fx/none\"", ""},
    Broken{"broken_key", "unknown key \"sprite.imgae\"", "Unknown key \"sprite.imgae\" on watcher in scene broken_key"},
    Broken{"broken_binding_key", "unknown key \"ui.onClick.argument\"", "Unknown key \"ui.onClick.argument\" on btn"},
    Broken{"broken_include", "includes: a scene part is named by a string, not 5", "Bad scene part name 5 in scene broken_include"},
    Broken{"broken_top_key", "unknown key \"camera\"", "Unknown key \"camera\" in scene broken_top_key"},
    Broken{"broken_target", "a reference is {\"ref\": ID}", "Bad reference \"watcher\" in scene broken_target"}),
    [](const auto& info) { return std::string(info.param.scene); });

// Kept out of the table above because here the whole scene is refused, whereas the table expects
// the watcher object to load in spite of the fault.
TEST(DataContract, AMalformedRepeatMakesTheSceneUnreadable) {
    const Problems problems = sj::checkScene(Game::testData(), "broken_repeat");
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("scenes/broken_repeat.json: unreadable"), std::string::npos) << problems[0];
    sj::test::expectLog("Unreadable scene \"broken_repeat\"");
    // Starts without naming a scene, so that the load can be asked for directly and its false
    // result seen.
    Game game({.assets = Game::testData()});
    EXPECT_FALSE(game.engine().world().loadSceneNow("broken_repeat"));
    EXPECT_TRUE(game.logged("Unreadable scene \"broken_repeat\""));
}

// The message gives the file first and then the template's own name, so the full text is matched
// to pin both.
TEST(DataContract, ATemplateNamingAMissingTemplateFails) {
    const Problems problems = sj::checkTemplate(Game::testData(), "broken_template");
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("templates/broken_template.json: broken_template: missing template \"tiles/none\""), std::string::npos)
        << problems[0];
}

// Tests the watch itself, because a kind of fault it did not recognise would let the scene tests
// pass on bad data.
TEST(DataContract, TheLogWatchKnowsAFaultFromAnOrdinaryLine) {
    for (const char* fault : {"NullReferenceException: x (Board.every frame on board)", "Error: bad (Board.creation on b)",
                              "Unknown field probe.x in scene s", "Unresolved reference \"a\" in scene s",
                              "Missing image \"ui/x\" (f)", "Unreadable scene \"s\": parse", "No handler probe.x"})
        EXPECT_TRUE(sj::test::isComplaint(fault)) << fault;
    // Near misses matter here: "credits: no CREDITS file" contains a "no" but is ordinary, whereas
    // "No handler probe.x" is a fault.
    for (const char* ordinary : {"ads: showInterstitial", "open https://example.org", "credits: no CREDITS file",
                                 "first frame drawn after 12 ms"})
        EXPECT_FALSE(sj::test::isComplaint(ordinary)) << ordinary;
}

} // namespace
