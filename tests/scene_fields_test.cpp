// The facts a scene or a template sets in its fields, played with a field broken in a copy of the shipped
// data: each broken field leaves one clear log line and a safe default, never a wrong piece or a crash.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "decor/AnimalAct.h"
#include "puzzle/Board.h"
#include "support/edited_data.h"
#include "support/game.h"

using nlohmann::json;
using sj::test::EditedData;
using sj::test::Game;

namespace {

// The component of the given type on the object with the given name, wherever it is in the tree.
void editComponent(json& objects, const std::string& object, const std::string& type,
                   const std::function<void(json&)>& edit) {
    // Counts the components edited and requires exactly one. If the shipped data renames an
    // object, the test fails here instead of running on data where nothing was broken.
    int found = 0;
    sj::test::forEachObject(objects, [&](json& o) {
        if (o.value("name", "") != object) return;
        for (json& c : o["components"])
            if (c.value("type", "") == type) edit(c), ++found;
    });
    EXPECT_EQ(found, 1) << type << " on " << object;
}

// A template file holds one object at its root, while editComponent walks an array. The board is
// therefore wrapped in a one-element array, and the edited copy is written back, since the array
// holds a copy and not the board itself.
EditedData withTemplate(const std::function<void(json&)>& edit) {
    return EditedData({{"templates/obrazek0.json", [&](json& board) {
        json top = json::array({board});
        edit(top);
        board = top[0];
    }}});
}

int plays(Game& game, const std::string& source) { return game.get(source).audio()->playCount; }

} // namespace

TEST(SceneFields, APieceTriggerWithAWrongNumberMatchesNoTargetAndSaysSo) {
    EditedData data = withTemplate([](json& objects) {
        // Pieces are numbered 0 to 4, so 9 is out of range. The target trig0 keeps its own number,
        // which leaves this trigger as the one broken side of the pair.
        editComponent(objects, "trigObrazek0", "PieceTrigger", [](json& c) { c["fields"]["piece"] = 9; });
    });
    sj::test::expectLog("Bad piece number 9 for PieceTrigger on trigObrazek0 (0 to 4)");
    Game game({.scene = "gra", .assets = data.path()});
    game.frames(1);
    EXPECT_TRUE(game.logged("Bad piece number 9 for PieceTrigger on trigObrazek0"));
    game.drag("piece0", "trig0");
    EXPECT_EQ(Board::current().placedCount(), 0) << "not placed on its target, nor as piece 0 by default";
    EXPECT_EQ(Board::current().lastTriggeredPiece(), 10) << "no piece trigger came in";
    // A second pair with intact numbers shows that the board still takes pieces, so the zero above
    // comes from the bad number and not from a board that stopped working.
    game.drag("piece1", "trig1");
    EXPECT_EQ(Board::current().placedCount(), 1) << "the other pieces still match";
}

TEST(SceneFields, ATargetWithoutANumberTakesNoPiece) {
    EditedData data = withTemplate([](json& objects) {
        // Removes the whole `fields` object, not just the number. The missing value is reported as
        // -1, which lies outside 0 to 4 and so cannot match a piece by accident.
        editComponent(objects, "trig2", "PieceTarget", [](json& c) { c.erase("fields"); });
    });
    sj::test::expectLog("Bad piece number -1 for PieceTarget on trig2 (0 to 4)");
    Game game({.scene = "gra", .assets = data.path()});
    game.frames(1);
    EXPECT_TRUE(game.logged("Bad piece number -1 for PieceTarget on trig2 (0 to 4): no piece matches it"));
    game.drag("piece2", "trig2");
    EXPECT_EQ(Board::current().placedCount(), 0);
    game.drag("piece3", "trig3");
    EXPECT_EQ(Board::current().placedCount(), 1);
}

TEST(SceneFields, ATemplateWithoutAPreviewScaleLeavesThePreviewAsItIs) {
    EditedData data = withTemplate([](json& objects) {
        editComponent(objects, "obrazek0", "Board", [](json& c) { c["fields"].erase("previewScale"); });
    });
    sj::test::expectLog("Missing preview scale for picture 0");
    Game game({.scene = "gra", .assets = data.path()});
    game.frames(1);
    EXPECT_TRUE(game.logged("Missing preview scale for picture 0: the preview keeps its scale"));
    EXPECT_EQ(game.get("podglad0").localScale(), (sj::Vec3{0.44f, 0.44f, 0})) << "the scene's own scale";
    // Going to the next picture and back gives the game two more chances to set a scale. The
    // preview must come through both unchanged, not just the first load.
    game.click("btnNext");
    EXPECT_EQ(game.get("podglad0").localScale(), (sj::Vec3{0.44f, 0.44f, 0}));
    game.click("btnBack");
    EXPECT_EQ(game.get("podglad0").localScale(), (sj::Vec3{0.44f, 0.44f, 0}));
}

TEST(SceneFields, AnAnimalWithoutATapSoundStillJumpsButIsSilent) {
    EditedData data({{"scenes/gra.json", [](json& scene) {
        editComponent(scene["objects"], "Cat", "TapSound", [](json& c) { c["fields"].erase("sound"); });
    }}});
    sj::test::expectLog("Missing audio source for TapSound on Cat");
    Game game({.scene = "gra", .seed = 3, .assets = data.path()});
    game.frames(1);
    // All five pieces are placed first, so the picture is complete before the cat is switched on
    // and tapped.
    for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
    sj::SceneObject& cat = game.get("Cat");
    // The cat is activated by hand and given a frame before the log is checked.
    cat.setActive(true);
    game.frames(1);
    EXPECT_TRUE(game.logged("Missing audio source for TapSound on Cat: its taps are silent"));
    // Absolute values are compared because a mirrored object has a negative x scale, and the
    // squash should count as growth in either direction.
    const float before = std::fabs(cat.localScale().x);
    game.tap("Cat");
    game.frames(4);
    EXPECT_GT(std::fabs(cat.localScale().x), before * 1.05f) << "the tap still squashes it";
    // Checking all five animals also rules out that the cat borrows another animal's sound when
    // its own is missing.
    for (const char* s : {"snd_cat", "snd_dog", "snd_monkey", "snd_crow", "snd_sheep"}) EXPECT_EQ(plays(game, s), 0) << s;
}

TEST(SceneFields, AnUnknownScreenFitKeepsTheScenesWidth) {
    EditedData data({{"scenes/gra.json", [](json& scene) {
        editComponent(scene["objects"], "Main Camera", "ScreenFit", [](json& c) { c["fields"]["fit"] = "wide"; });
    }}});
    sj::test::expectLog("Bad fit \"wide\" for ScreenFit on Main Camera");
    // In this 4:3 window the two outcomes can be told apart: the camera size stays 4 if the
    // unknown fit is ignored and would be 5 if a fit were applied.
    Game game({.scene = "gra", .width = 1024, .height = 768, .assets = data.path()});
    game.frames(1);
    EXPECT_TRUE(game.logged("Bad fit \"wide\" for ScreenFit on Main Camera"));
    EXPECT_FLOAT_EQ(game.get("Main Camera").camera()->size, 4.0f) << "the size the scene was laid out with, not 5";
}

TEST(SceneFields, ALayoutWithTooFewSlotPositionsLeavesTheSlotsWhereTheSceneHasThem) {
    EditedData data({{"scenes/gra.json", [](json& scene) {
        // Index 9 is the tenth and last position, so nine remain for ten slots.
        editComponent(scene["objects"], "uiControl", "BoardLayout", [](json& c) { c["fields"]["besideSlots"].erase(9); });
    }}});
    sj::test::expectLog("BoardLayout on uiControl has 9 positions for 10 slots");
    // Ten pieces are asked for, so that the slot without a position is in use. The checks then
    // cover the board's scale and place10, the slot the short list would have left out, to show
    // that the layout is dropped as a whole and not applied to the first nine slots.
    Game game({.scene = "gra", .prefs = {{"lpPiecesPuzzleNew", 10}}, .width = 2400, .height = 1080, .assets = data.path()});
    game.frames(1);
    EXPECT_TRUE(game.logged("BoardLayout on uiControl has 9 positions for 10 slots: the slots stay where the scene puts them"));
    EXPECT_EQ(Board::current().object().localScale(), (sj::Vec3{1, 1, 1})) << "the board keeps its own size";
    EXPECT_EQ(game.get("place10").position(), (sj::Vec3{-3.9f, -1.8f, 0}));
    for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
    EXPECT_EQ(Board::current().placedCount(), 5) << "and is played as ever";
}
