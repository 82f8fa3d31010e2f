// Hostile scene, template and text files: wrong types, numbers out of range, nesting far too deep, repeats
// that would explode, files that are not regular files. Each gives its one log line and a safe default,
// and never a crash or a hang; the rest of the data still loads where it can.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include "platform/log.h"
#include "platform/texts.h"
#include "support/game.h"
#include "support/probe.h"

namespace {

namespace fs = std::filesystem;
using sj::test::Game;
using sj::test::TempDir;

// A well-formed object next to the fault: it must still load with its component.
const std::string kWatcher = R"({"name": "watcher", "components": [{"type": "probe"}]})";

// Puts `inner` inside `depth` pairs of open and close: nested("[", "]", 3, "7") gives [[[7]]].
// With no inner text the innermost pair is empty.
std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inner = "") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// What stands at the scene file's path: a regular file holding the case's text, a named pipe, or a
// directory.
enum class Kind { Text, Fifo, Folder };

// One row of the table below, filled by position, so the order of the fields matters to each row
// there.
struct Hostile {
    const char* name;
    std::string text;     // the scene file (Kind::Text)
    // Looked for as a part of a logged line, so a row may give just the beginning, such as "want a
    // whole number" without the range that follows.
    const char* line;     // the one line loading logs
    // A wrong value costs just that value, object or component, and the scene still loads. Nesting
    // past 64 levels, a repeat that cannot be expanded, or a path that is not a regular file
    // refuses the whole scene.
    bool loads;           // the scene loads, watcher and all; false: the whole file is refused
    Kind kind = Kind::Text;
};

// Wraps a comma-separated list of objects into a whole scene file: scene("7") gives {"name":
// "hostile", "objects": [7]}. `top` goes in front of "objects" and has to bring its own trailing
// comma, as the "includes" rows do.
std::string scene(const std::string& objects, const std::string& top = "") {
    return R"({"name": "hostile", )" + top + R"("objects": [)" + objects + "]}";
}

// A data folder of the test data's texts and one scene file, "scenes/hostile.json", as the case makes it.
void makeScene(const fs::path& data, const Hostile& h) {
    // The texts are copied in so that an unreadable text table does not add a second fault to the
    // one under test.
    fs::create_directories(data / "scenes");
    fs::copy(Game::testData() / "texts", data / "texts");
    fs::path file = data / "scenes" / "hostile.json";
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // loader that simply opened the file would hang the test. The macro can stand before `else`
    // without braces because googletest guards its assertions against a dangling else.
    if (h.kind == Kind::Fifo) ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    else if (h.kind == Kind::Folder) fs::create_directory(file);
    else std::ofstream(file) << h.text;
}

// Holds no state: each row gets its own temporary folder and its own game inside the test body.
class HostileScene : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileScene, LogsOneLineAndLoadsWhatItCan) {
    const Hostile& h = GetParam();
    TempDir dir;
    makeScene(dir.path(), h);
    // Announced before the game is made, so it is in place before the load can log it.
    sj::test::expectLog(h.line);
    Game game({.assets = dir.path()});
    EXPECT_EQ(game.engine().world().loadSceneNow("hostile"), h.loads);
    // Some faults show only once the scene runs: the row with the missing sprite is logged from
    // the component's first frame, not from the load.
    game.frames(2);
    // Each matching line adds one. Exactly one is wanted: zero means the fault went unreported,
    // two that it was reported again, for instance in the second frame.
    int lines = 0;
    for (const std::string& l : sj::loggedLines()) lines += l.find(h.line) != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the fault: " << h.line;
    const sj::SceneObject* watcher = game.engine().world().findAny("watcher");
    // A refused file must leave nothing behind, so no watcher may exist; the checks below are for
    // scenes that load.
    if (!h.loads) { EXPECT_EQ(watcher, nullptr); return; }
    ASSERT_NE(watcher, nullptr) << "the well-formed object still loads";
    EXPECT_NE(watcher->get<sj::test::probe>(), nullptr);
}

// The limits differ by kind. Twenty nested children make about 43 JSON levels, under the 64 at
// which the file is refused but over the 16 allowed for objects, so just the deep part is skipped.
// 10000 repeats of 10000 would be 100 million objects. Counting 20 from 2147483640 passes
// 2147483647 at the ninth number. At 1e9 neighbouring floats lie 64 apart, more than the box's 20
// units. The last argument names each test after its row, so names must be unique and use just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, HostileScene, ::testing::Values(
    Hostile{"part_wrong_type", scene(R"({"name": "a", "sprite": {"order": "front"}}, )" + kWatcher),
            "Bad value for sprite.order on a in scene hostile: want a whole number", true},
    Hostile{"int_out_of_range", scene(R"({"name": "a", "sprite": {"order": 1e300}}, )" + kWatcher),
            "Bad value for sprite.order on a in scene hostile: want a whole number from -2147483648 to 2147483647, not 1e+300", true},
    Hostile{"float_out_of_range", scene(R"({"name": "a", "position": [1e300, 0]}, )" + kWatcher),
            "Bad value for position on a in scene hostile: want [x, y] or [x, y, z] numbers, not [1e+300,0]", true},
    Hostile{"name_not_a_string", scene(R"({"name": 5}, )" + kWatcher), "Bad value for name on object in scene hostile", true},
    Hostile{"part_not_an_object", scene(R"({"name": "a", "ui": 4}, )" + kWatcher), "Bad value for ui on a in scene hostile: want an object", true},
    Hostile{"binding_not_an_object", scene(R"({"name": "a", "ui": {"onClick": 3}}, )" + kWatcher),
            "Bad value for ui.onClick on a in scene hostile: want a binding object, not 3", true},
    Hostile{"binding_arg_out_of_range", scene(R"({"name": "a", "ui": {"onClick": {"arg": -1e20}}}, )" + kWatcher),
            "Bad value for ui.onClick.arg on a in scene hostile", true},
    Hostile{"component_enabled", scene(R"({"name": "watcher", "components": [{"type": "probe", "enabled": "yes"}]})"),
            "Bad value for components.enabled on watcher in scene hostile: want true or false", true},
    Hostile{"component_entry", scene(R"({"name": "watcher", "components": [7, {"type": "probe"}]})"),
            "Bad value for components on watcher in scene hostile: want a list of {\"type\": NAME} entries, not 7", true},
    Hostile{"components_not_a_list", scene(R"({"name": "a", "components": {"type": "probe"}}, )" + kWatcher),
            "Bad value for components on a in scene hostile: want a list", true},
    Hostile{"fields_not_an_object", scene(R"({"name": "watcher", "components": [{"type": "probe", "fields": [1]}]})"),
            "Bad value for components.fields on watcher in scene hostile: want an object of field values", true},
    Hostile{"field_wrong_type", scene(R"({"name": "watcher", "components": [{"type": "probe", "fields": {"label": 5}}]})"),
            "Bad value for probe.label in scene hostile: want a string, not 5", true},
    Hostile{"field_int_out_of_range", scene(R"({"name": "watcher", "components": [{"type": "probe", "fields": {"pings": 1e300}}]})"),
            "Bad value for probe.pings in scene hostile: want a whole number", true},
    // found by the scene fuzz target: a game component given an object without the part it works on
    Hostile{"component_part_missing",
            scene(R"({"name": "cell"}, {"name": "board", "components": [{"type": "StarPuzzleBoard", "fields": {"cell": {"ref": "cell"}}}]}, )" + kWatcher),
            "NullReferenceException: no sprite on cell(Clone) (StarPuzzleBoard.first frame on board)", true},
    // found by the scene fuzz target: Box2D asserts on a box whose corners weld together
    Hostile{"box_far_out", scene(R"({"name": "wall", "position": [0, 1e9, 0], "collider": {"shape": "box", "size": [20, 20]}}, )" + kWatcher),
            "Bad collider on wall: a box too small, or too far from its body, to collide (it does not)", true},
    Hostile{"box_of_no_size", scene(R"({"name": "wall", "collider": {"shape": "box", "size": [0, 0]}}, )" + kWatcher),
            "Bad collider on wall: a box too small, or too far from its body, to collide (it does not)", true},
    Hostile{"object_not_an_object", scene("7, " + kWatcher), "Bad object 7 in scene hostile: an object is a JSON object", true},
    Hostile{"includes_not_a_list", scene(kWatcher, R"("includes": "menu_ads", )"), "Bad value for includes on the file in scene hostile: want a list", true},
    Hostile{"include_number", scene(kWatcher, R"("includes": [1], )"), "Bad scene part name 1 in scene hostile", true},
    Hostile{"include_null", scene(kWatcher, R"("includes": [null], )"), "Bad scene part name null in scene hostile", true},
    Hostile{"deep_object_tree", scene(kWatcher + ", {\"name\": \"top\"," + nested(R"("children": [{"name": "k", )", "}]", 20, R"("active": true)") + "}"),
            "Bad object data in scene hostile: k nests children deeper than 16 levels (skipped)", true},
    Hostile{"deep_json", scene(kWatcher + ", " + nested(R"({"children": [)", "]}", 20000)),
            "Unreadable scene \"hostile\": nested deeper than 64 levels", false},
    Hostile{"deep_arrays", scene(kWatcher + ", " + nested("[", "]", 20000)), "Unreadable scene \"hostile\": nested deeper than 64 levels", false},
    Hostile{"repeats_explode", scene(R"({"repeat": 10000, "each": {"children": [{"repeat": 10000, "each": {"name": "x"}}]}})"),
            "Unreadable scene \"hostile\": repeats expand to more than", false},
    Hostile{"repeat_numbers_overflow", scene(R"({"repeat": 20, "from": 2147483640, "each": {"name": "x{i}"}})"),
            "Unreadable scene \"hostile\": repeat numbers run past 2147483647", false},
    Hostile{"repeat_count_not_a_number", scene(R"({"repeat": "many", "each": {"name": "x"}})"),
            "Unreadable scene \"hostile\": want a whole number", false},
    Hostile{"fifo", "", "Unreadable scene \"hostile\": not a regular file", false, Kind::Fifo},
    Hostile{"folder", "", "Unreadable scene \"hostile\": not a regular file", false, Kind::Folder}),
    [](const auto& info) { return std::string(info.param.name); });

// A template is read through the same checks: a wrong value is skipped, a FIFO refused without blocking.
TEST(HostileTemplate, AWrongValueIsSkippedAndAFifoRefused) {
    TempDir dir;
    fs::create_directories(dir.path() / "templates");
    fs::copy(Game::testData() / "texts", dir.path() / "texts");
    // Two faults in one template: both must be reported, and the object must still be made.
    std::ofstream(dir.path() / "templates" / "odd.json") << R"({"name": "odd", "position": ["left", 0], "sprite": {"ppu": true}})";
    ASSERT_EQ(mkfifo((dir.path() / "templates" / "pipe.json").c_str(), 0600), 0);
    // Valid JSON, but a list where a template has to be an object.
    std::ofstream(dir.path() / "templates" / "list.json") << "[1, 2]";
    for (const char* line : {"Bad value for position on odd in template odd", "Bad value for sprite.ppu on odd in template odd",
                             "Unreadable template \"pipe\": not a regular file", "Bad object [1,2] in template list"})
        sj::test::expectLog(line);
    Game game({.assets = dir.path()});
    sj::World& world = game.engine().world();
    // The optional holds a value, since the template itself could be read; the bad position in it
    // falls back to the zero vector.
    EXPECT_EQ(world.templatePosition("odd"), std::optional<sj::Vec3>(sj::Vec3{}));
    sj::SceneObject* odd = world.cloneTemplate("odd", {1, 2, 0}, 0);
    ASSERT_NE(odd, nullptr);
    // Compared with a freshly made Sprite, so the test keeps holding if the default changes.
    EXPECT_EQ(odd->sprite()->ppu, sj::Sprite{}.ppu) << "the bad value left the default";
    // Must return at once with null; a blocking open of the pipe would hang here.
    EXPECT_EQ(world.cloneTemplate("pipe", {}, 0), nullptr);
    EXPECT_EQ(world.cloneTemplate("list", {}, 0), nullptr);
    EXPECT_TRUE(game.logged("Unreadable template \"pipe\": not a regular file"));
}

// A text table that is not an object of texts, or not a file, leaves the keys as they are.
TEST(HostileTexts, ATableThatCannotBeReadFallsBackToTheKeys) {
    // Once as a file with the wrong kind of JSON, once as a pipe that must not be opened for a
    // blocking read.
    for (bool fifo : {false, true}) {
        TempDir dir;
        fs::create_directories(dir.path() / "texts");
        fs::path table = dir.path() / "texts" / "en.json";
        // The list contains the word "hello", but as an element, not a key, so it must not count
        // as a text for it.
        if (fifo) ASSERT_EQ(mkfifo(table.c_str(), 0600), 0);
        else std::ofstream(table) << R"(["hello"])";
        // The message carries the table's full path, which changes with each temporary folder, so
        // it is put together here.
        const std::string line = "Unreadable text table " + table.string() + (fifo ? ": not a regular file" : ": not an object of key to text");
        sj::test::expectLog(line);
        // The fallback is reported as well: asking for a key without a text logs its own line,
        // besides the one for the table.
        sj::test::expectLog("No text \"hello\"");
        Game game({.assets = dir.path()});
        EXPECT_TRUE(game.logged(line));
        EXPECT_EQ(game.engine().texts().get("hello"), "hello");
    }
}

} // namespace
