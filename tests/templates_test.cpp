// Checks the baked art in the data folder: every picture board template, the tile templates and the images
// the scenes name, so a broken bake fails the tests instead of reaching a child's screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "platform/internal/png_reader.h"
#include "support/game.h"

namespace {

using sj::test::Game;
using sj::test::pngSize;
using sj::test::referenceImageSize;

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the baked files straight from the data folder, mostly without starting a game. The JSON
// templates are loaded into a tree and indexed by id, so tests can follow references between
// objects and redo the trigger geometry with plain arithmetic. Images are checked by size alone or
// unpacked into pixels when their colour or outline matters. The tests share the BakedData
// fixture, which stops each of them early when the templates folder is absent.
constexpr int kPictures = 110;
const fs::path kData = SJ_DATA_DIR;

// Exceptions are switched off, so bad JSON comes back as a discarded value. The failure is
// recorded here, and the caller still receives that value.
json readJson(const fs::path& path) {
    std::ifstream in(path);
    json value = json::parse(in, nullptr, false);
    if (!in || value.is_discarded()) ADD_FAILURE() << "cannot read JSON " << path;
    return value;
}

// An image is there when every density set holds it as a readable PNG.
bool imageExists(const std::string& name) {
    // A width of 0 counts as missing.
    return std::all_of(sj::imageSets.begin(), sj::imageSets.end(),
                       [&](const sj::ImageSet& set) { return pngSize(sj::imageFile(kData, set, name)).first > 0; });
}

// A baked image as the first density set holds it, unpacked into pixels of the default layout.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // The shift runs before the mask: for pixel 0xFF336699 and shift 16 the result is 0x33, which
    // is 51.
    uint32_t channel(size_t i, int shift) const { return pixels[i] >> shift & 255; }
};

// Reads the whole file, parses the PNG and then unpacks it. An unreadable PNG records a failure
// and gives an image without pixels, so callers must handle an empty vector before they index or
// divide.
Decoded decoded(const std::string& name) {
    std::ifstream in(sj::imageFile(kData, sj::imageSets.front(), name), std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    std::optional<sj::PngImage> png = sj::readPng(file);
    if (!png) {
        ADD_FAILURE() << "cannot read " << name;
        return {};
    }
    // The pixel vector gets its full size first, because unpackPng writes through the bare
    // pointer; scratch is sized the same way from the PNG's own byte count.
    Decoded image{png->width, png->height, std::vector<uint32_t>(size_t(png->width) * size_t(png->height))};
    std::vector<uint8_t> scratch(png->filteredBytes());
    sj::Inflater inflater;
    if (!sj::unpackPng(*png, sj::PixelLayout{}, image.pixels.data(), scratch.data(), inflater)) ADD_FAILURE() << "cannot unpack " << name;
    return image;
}

// The share of an image's pixels in a warm, strong colour: yellows and oranges.
double warmShare(const std::string& name) {
    const Decoded image = decoded(name);
    const sj::PixelLayout l;
    size_t warm = 0;
    // Nearly opaque pixels alone can count as warm, but transparent ones stay in the total, so the
    // share is of the whole rectangle and not of the drawn shape.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        warm += image.channel(i, l.red) > 200 && image.channel(i, l.green) > 140 && image.channel(i, l.blue) < 110 &&
                image.channel(i, l.alpha) > 200;
    // An image that could not be read gives 0 instead of a division by zero.
    return image.pixels.empty() ? 0 : double(warm) / double(image.pixels.size());
}

// Whether an image is a round face: clear in its four corners, solid in its middle and all round near its edge.
bool isRound(const std::string& name) {
    const Decoded image = decoded(name);
    if (image.pixels.empty()) return false;
    const int alpha = sj::PixelLayout{}.alpha;
    auto at = [&](int x, int y) { return image.channel(size_t(y) * size_t(image.width) + size_t(x), alpha); };
    // These are the last valid indices, not the sizes, so at(w, h) is the bottom right pixel.
    const int w = image.width - 1, h = image.height - 1;
    const bool cornersClear = at(0, 0) == 0 && at(w, 0) == 0 && at(0, h) == 0 && at(w, h) == 0;
    // The rim is sampled a tenth of the way in. In a 101 pixel square the left and right samples
    // are at x = 10 and x = 90, 40 from the centre and so well inside a circle of radius 50, while
    // the corners lie about 71 away.
    const bool rimSolid = at(w / 10, h / 2) == 255 && at(w - w / 10, h / 2) == 255 && at(w / 2, h / 10) == 255 &&
                          at(w / 2, h - h / 10) == 255;
    return cornersClear && rimSolid && at(w / 2, h / 2) == 255;
}

// The fatal assertion in SetUp keeps the test body from running, so one clear message replaces a
// failure for each unreadable template.
class BakedData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kData / "templates"))
            << "no baked data in " << kData << ": build the art target (ninja -C build art) before the tests";
    }
};

// One board template with its objects indexed by id, and each object's parent (pointers into root).
struct Board {
    // Declared before the maps because they are filled from it. The map holds addresses inside
    // this tree, so root must not change after indexing, and a copied Board would still point into
    // the tree it was copied from.
    json root;
    std::map<std::string, const json*> byId;
    std::map<std::string, std::string> parentOf;

    explicit Board(int n) : root(readJson(kData / "templates" / ("obrazek" + std::to_string(n) + ".json"))) {
        index(root, "");
    }
    // Walks the tree depth first. An object without an id is filed under its name, and a repeated
    // id replaces the earlier entry in both maps. The root's parent is the empty string.
    void index(const json& object, const std::string& parent) {
        const std::string id = object.value("id", object.value("name", std::string()));
        byId[id] = &object;
        parentOf[id] = parent;
        if (object.contains("children"))
            for (const json& child : object["children"]) index(child, id);
    }
    // Returns a pointer into root, valid as long as this Board, or nullptr when no component of
    // type Board has fields.
    const json* fields() const {
        if (!root.contains("components")) return nullptr;
        for (const json& c : root["components"])
            if (c.value("type", "") == "Board" && c.contains("fields")) return &c["fields"];
        return nullptr;
    }
    // The object a field entry refers to, or nullptr.
    const json* resolve(const json& ref) const {
        // Anything that is not an object with a ref gives nullptr, so a null entry in a field list
        // shows up as unresolved instead of throwing.
        if (!ref.is_object() || !ref.contains("ref")) return nullptr;
        auto it = byId.find(ref["ref"].get<std::string>());
        return it == byId.end() ? nullptr : it->second;
    }
};

// Axis 0 is x and axis 1 is y; an object without a position counts as lying at 0.
double coord(const json& object, int axis) {
    return object.contains("position") ? object["position"][size_t(axis)].get<double>() : 0.0;
}

// Each lookup has a default that fails the check, so a missing collider gives false and not an
// exception.
bool isCircleTrigger(const json& object) {
    const json c = object.value("collider", json::object());
    return c.value("shape", "") == "circle" && c.value("trigger", false) && c.value("radius", 0.0) > 0;
}

bool hasComponent(const json& object, const std::string& type) {
    for (const json& c : object.value("components", json::array()))
        if (c.value("type", "") == type) return true;
    return false;
}

// Collects an object's own image before those of its children, and keeps duplicates, so the length
// of the list is the number of sprites in the tree.
void collectImages(const json& object, std::vector<std::string>& out) {
    if (object.contains("sprite")) out.push_back(object["sprite"].value("image", std::string()));
    for (const json& child : object.value("children", json::array())) collectImages(child, out);
}

TEST_F(BakedData, EveryBoardTemplateHasThePartsTheBoardLooksUp) {
    // A failed ASSERT ends the whole test at that picture, while a failed EXPECT lets the
    // remaining pictures be checked; ASSERT guards the values that later lines dereference or
    // index.
    for (int n = 0; n < kPictures; ++n) {
        SCOPED_TRACE("obrazek" + std::to_string(n));
        const Board board(n);
        EXPECT_EQ(board.root.value("name", ""), "obrazek" + std::to_string(n));
        const json* fields = board.fields();
        ASSERT_NE(fields, nullptr) << "no Board component";

        const json pieces = fields->value("pieces", json::array());
        ASSERT_EQ(pieces.size(), 10u);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const json* piece = board.resolve(pieces[i]);
            ASSERT_NE(piece, nullptr) << "piece " << i << " does not resolve";
            EXPECT_EQ(piece->value("name", ""), "piece" + std::to_string(i));
            EXPECT_TRUE(piece->contains("sprite"));
            EXPECT_EQ(piece->value("collider", json::object()).value("shape", ""), "box");
            EXPECT_EQ(piece->value("body", json::object()).value("type", ""), "dynamic");
            // The default of 1.0 makes a piece that leaves out gravityScale fail: weightlessness
            // has to be written in the template.
            EXPECT_EQ(piece->value("body", json::object()).value("gravityScale", 1.0), 0.0);
        }
        const json targets = fields->value("targets", json::array());
        const json triggers = fields->value("pieceTriggers", json::array());
        ASSERT_GE(targets.size(), 5u);
        ASSERT_GE(triggers.size(), 5u);
        // All ten pieces are needed, but only the first five are matched with a target and a
        // trigger of their own.
        for (size_t k = 0; k < 5; ++k) {
            const json* target = board.resolve(targets[k]);
            const json* trigger = board.resolve(triggers[k]);
            ASSERT_NE(target, nullptr) << "target " << k << " does not resolve";
            ASSERT_NE(trigger, nullptr) << "piece trigger " << k << " does not resolve";
            EXPECT_EQ(target->value("name", ""), "trig" + std::to_string(k));
            EXPECT_EQ(target->value("tag", ""), "trigAll");
            EXPECT_EQ(target->value("layer", 0), 2) << "targets must be ignored by pointer presses";
            EXPECT_TRUE(isCircleTrigger(*target));
            EXPECT_EQ(trigger->value("name", ""), "trigObrazek" + std::to_string(k));
            // The parent map is keyed by id and is asked by name here, so a trigger's id must
            // equal its name; otherwise at() throws and the test fails.
            EXPECT_EQ(board.parentOf.at(trigger->value("name", "")), "piece" + std::to_string(k))
                << "a piece trigger must move with its piece";
            EXPECT_EQ(trigger->value("layer", 0), 2);
            EXPECT_TRUE(isCircleTrigger(*trigger));
            EXPECT_TRUE(hasComponent(*trigger, "PieceTrigger"));
        }
        for (const char* child : {"obrazek_all", "obrazek_cien"}) {
            ASSERT_TRUE(board.byId.count(child)) << child;
            // A missing active entry means active, so only an explicit false fails.
            EXPECT_TRUE(board.byId.at(child)->value("active", true)) << child;
        }
        std::vector<std::string> images;
        collectImages(board.root, images);
        // Ten of the twelve are the pieces' own sprites, so a sprite lost or added anywhere in the
        // tree changes the count.
        EXPECT_EQ(images.size(), 12u);
        for (const std::string& image : images) EXPECT_TRUE(imageExists(image)) << image;
    }
}

// Where piece k's trigger lies when the piece's centre is at (x, y), and whether it then touches target t.
struct Geometry {
    // Kept by reference, so the Board must outlive this helper.
    const Board& board;
    const json& piece(int k) const { return *board.byId.at("piece" + std::to_string(k)); }
    const json& trigger(int k) const { return *board.byId.at("trigObrazek" + std::to_string(k)); }
    const json& target(int t) const { return *board.byId.at("trig" + std::to_string(t)); }
    bool touches(int k, double x, double y, int t) const {
        // The trigger is a child of the piece, so its position is an offset that is added to the
        // piece's; the target's position is used as it stands.
        const double tx = x + coord(trigger(k), 0), ty = y + coord(trigger(k), 1);
        // Two circles touch when their centres are closer than the sum of the radii: with 0.3 and
        // 0.4, centres 0.5 apart touch and centres 0.8 apart do not.
        const double reach = trigger(k)["collider"]["radius"].get<double>() + target(t)["collider"]["radius"].get<double>();
        return std::hypot(tx - coord(target(t), 0), ty - coord(target(t), 1)) < reach;
    }
};

TEST_F(BakedData, PieceTriggersMatchTheirOwnTargetWithinHalfAPieceWidthOfHome) {
    // For a piece 2 units wide a quarter is 0.5, so 1.99 means 0.995 units off and must still
    // match, while 3 means 1.5 units and must not. The diagonal drop of 1.4 each way is about 1.98
    // quarters from home.
    struct Drop { const char* what; double dxQuarters, dyQuarters; bool matches; };
    // offsets in quarters of the piece's width; "just inside" stays a hair below half a width
    const Drop drops[] = {
        {"at home", 0, 0, true},
        {"just inside half a width to the right", 1.99, 0, true},
        {"just inside half a width to the left", -1.99, 0, true},
        {"just inside half a width up", 0, 1.99, true},
        {"just inside half a width down", 0, -1.99, true},
        {"diagonally within half a width", 1.4, -1.4, true},
        {"three quarters of a width away", 3, 0, false},
        {"three quarters of a width down", 0, -3, false},
        {"a whole piece width away", 4, 0, false},
    };
    for (int n = 0; n < kPictures; ++n) {
        SCOPED_TRACE("obrazek" + std::to_string(n));
        const Board board(n);
        const Geometry g{board};
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("piece " + std::to_string(k));
            const double homeX = coord(g.piece(k), 0), homeY = coord(g.piece(k), 1);
            // Up and down offsets use the width as well, since a circle reaches equally far in
            // every direction.
            const double quarter = g.piece(k)["collider"]["size"][0].get<double>() / 4;
            for (const Drop& d : drops)
                EXPECT_EQ(g.touches(k, homeX + d.dxQuarters * quarter, homeY + d.dyQuarters * quarter, k), d.matches)
                    << d.what;
            // Two separate mix-ups are ruled out for each pair: piece k at home touching a
            // neighbour's target, and piece k matching its own target from a neighbour's home.
            for (int other = 0; other < 5; ++other) {
                if (other == k) continue;
                EXPECT_FALSE(g.touches(k, homeX, homeY, other)) << "at home it also touches target " << other;
                EXPECT_FALSE(g.touches(k, coord(g.piece(other), 0), coord(g.piece(other), 1), k))
                    << "dropped on piece " << other << "'s home it still matches";
            }
        }
    }
}

TEST_F(BakedData, PieceImagesCoverTheirCellsAndTheBoardTilesTogether) {
    for (int n = 0; n < kPictures; ++n) {
        SCOPED_TRACE("obrazek" + std::to_string(n));
        const Board board(n);
        // The limits start far outside any board, so the first cell replaces all four of them.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int k = 0; k < 10; ++k) {
            const json& piece = *board.byId.at("piece" + std::to_string(k));
            // Pixels divided by ppu give scene units, the same units as the collider sizes and
            // positions below.
            const auto [w, h] = referenceImageSize(kData, piece["sprite"]["image"].get<std::string>());
            const double ppu = piece["sprite"]["ppu"].get<double>();
            const double cellW = piece["collider"]["size"][0].get<double>(), cellH = piece["collider"]["size"][1].get<double>();
            // Strictly greater, so each image must reach beyond its cell; the cell, taken from the
            // collider, is what gets tiled, not the image.
            EXPECT_GT(w / ppu, cellW) << "piece " << k << " image narrower than its cell";
            EXPECT_GT(h / ppu, cellH) << "piece " << k << " image shorter than its cell";
            // Positions are centres, so half a cell goes to each side: a centre at 1.5 with a
            // width of 1 spans 1.0 to 2.0.
            minX = std::min(minX, coord(piece, 0) - cellW / 2);
            maxX = std::max(maxX, coord(piece, 0) + cellW / 2);
            minY = std::min(minY, coord(piece, 1) - cellH / 2);
            maxY = std::max(maxY, coord(piece, 1) + cellH / 2);
        }
        // the cells make up the whole picture, centred on the board's origin
        const json& all = *board.byId.at("obrazek_all");
        const auto [w, h] = referenceImageSize(kData, all["sprite"]["image"].get<std::string>());
        const double ppu = all["sprite"]["ppu"].get<double>();
        EXPECT_NEAR(maxX - minX, w / ppu, 0.02);
        EXPECT_NEAR(maxY - minY, h / ppu, 0.02);
        // Opposite edges cancel out when the board is centred, as -4 and 4 do, so the sum has to
        // be 0 but for rounding.
        EXPECT_NEAR(minX + maxX, 0.0, 1e-6);
        EXPECT_NEAR(minY + maxY, 0.0, 1e-6);
    }
}

TEST_F(BakedData, PreviewsShowAboutTheSameSizeAtTheBrowsersScale) {
    constexpr double kPreviewPpu = 110;  // the ppu the browser's preview sprite uses (docs/art.md)
    // These pictures have larger previews and are shown at 0.37 instead of 0.44 to reach the same
    // size on screen.
    const std::vector<int> smaller = {0, 21, 22, 23, 29, 30, 38, 77, 98};
    for (int n = 0; n < kPictures; ++n) {
        const auto [w, h] = referenceImageSize(kData, "pictures/" + std::to_string(n) + "/preview");
        ASSERT_GT(w, 0u) << "preview " << n << " missing";
        const double scale = std::count(smaller.begin(), smaller.end(), n) ? 0.37 : 0.44;
        // At 0.44 a preview 300 pixels wide gives 300 / 110 * 0.44 = 1.2, and the tolerance allows
        // about 15 pixels either way. At 0.37 the same size needs about 357 pixels.
        EXPECT_NEAR(w / kPreviewPpu * scale, 1.2, 0.06) << "preview " << n;
        EXPECT_NEAR(h / kPreviewPpu * scale, 0.85, 0.06) << "preview " << n;
    }
}

TEST_F(BakedData, TileTemplatesSitAtThePatternOrigin) {
    const char* tiles[] = {"circle", "star", "heart", "square", "triangle", "diamond"};
    for (const char* shape : tiles) {
        SCOPED_TRACE(shape);
        const json tile = readJson(kData / "templates" / "tiles" / (std::string(shape) + ".json"));
        ASSERT_TRUE(tile.contains("sprite"));
        EXPECT_EQ(tile["sprite"].value("order", 0), -10);
        // JSON numbers compare by value, so -8 and -8.0 are equal here, but the list must hold
        // exactly these three entries.
        EXPECT_EQ(tile.value("position", json::array()), json({-8.0, 4.0, 0.0}));
        EXPECT_TRUE(imageExists(tile["sprite"].value("image", "")));
    }
}

// "Sounds on" shows a speaker in colour, not the grey of one switched off; "off" is said by its cross.
TEST_F(BakedData, TheSoundsOnSpeakerIsDrawnInColour) {
    // The shares are of all pixels, clear ones included: more than 2 in 100 must be warm for the
    // first image, and fewer than 5 in 1000 for the second.
    EXPECT_GT(warmShare("ui/sound_on"), 0.02);
    EXPECT_LT(warmShare("ui/sound_off"), 0.005) << "the switched-off speaker stays without colour";
}

// The credits and developer buttons are round faces like every other round button, not pale squares.
TEST_F(BakedData, TheCreditsAndDeveloperButtonsAreRoundLikeTheOthers) {
    struct Shown { const char* scene; const char* control; };
    // Each control is read from a running game, so the test checks the image that the scene really
    // assigns and not a file name assumed here.
    for (Shown c : {Shown{"opcje", "btnCredits"}, Shown{"menu", "btnDeveloperIcon"}, Shown{"menu", "btnOptions"}}) {
        Game game({.scene = c.scene, .prefs = {{"PrivasyShow", 1}}});
        const sj::Control& control = *game.get(c.control).control();
        EXPECT_TRUE(isRound(control.image)) << c.control << " shows \"" << control.image << "\"";
        // A round image in a control that is not square would be drawn as an oval, so width and
        // height must agree within half a unit.
        EXPECT_NEAR(control.size.x, control.size.y, 0.5f) << c.control;
    }
}

TEST_F(BakedData, SceneArtIsAllThere) {
    std::vector<std::string> images = {"starpuzzle/locked", "starpuzzle/full", "art/star", "art/starMelody",
        "art/starPuzel", "art/Monkey", "art/Cat", "art/Dog2", "art/Crow2", "art/Sheep", "art/fx_confetti_strip",
        "art/fx_confetti_dot", "art/fx_spark", "art/fx_rocket", "art/fx_rainbow_band", "art/fx_cloud", "art/fx_ok", "art/fx_newimage", "art/fx_glow", "art/ball", "art/walker", "art/walker_0", "art/walker_1",
        "art/title", "art/album_locked", "art/tile_circle"};
    for (const char* icon : {"play", "menu", "next", "back", "random", "album", "options", "starpuzzle", "music_on",
                             "music_off", "sound_on", "sound_off", "erase", "quit", "yes", "no", "baby", "kid", "auto",
                             "restart", "privacy", "rate", "close", "panel", "ring", "info", "developer"})
        images.push_back(std::string("ui/") + icon);
    // The cells are numbered 0 to 79.
    for (int n = 0; n < 80; ++n) images.push_back("starpuzzle/cell" + std::to_string(n));
    for (const std::string& image : images) EXPECT_TRUE(imageExists(image)) << image;

    // the star-puzzle cells tile edge to edge at 1/1.09 x 1/1.3 units with one ppu for all of them
    const auto [cw, ch] = referenceImageSize(kData, "starpuzzle/cell0");
    // A width of 1/1.09 over a height of 1/1.3 is 1.3/1.09, about 1.193, so a cell 100 pixels high
    // is about 119 wide. The cast keeps the division from dropping the fraction.
    EXPECT_NEAR(double(cw) / ch, 1.3 / 1.09, 0.01);
    // The existence check comes first because file_size throws for a missing file.
    for (const fs::path& file : {kData / "fonts" / "Quicksand-Bold.ttf", kData / "CREDITS"})
        EXPECT_TRUE(fs::exists(file) && fs::file_size(file) > 0) << file;
}

}  // namespace
