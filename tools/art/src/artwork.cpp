// The game's art groups: which bake jobs make the non-picture art, plus the title, album, background and tiles.
// Stars, animals and effects live in rewards.cpp, the buttons in buttons.cpp.
#include "artwork.h"

#include "drawnimage.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>
#include <random>

namespace art {

namespace {

using nlohmann::json;

// The menu backdrop's pixels at ppu 108 for its 23.1 x 10.5 units (the menu scene's sprite says ppu 108).
constexpr int kBackdropW = 2496, kBackdropH = 1134;

// ---- title and album ------------------------------------------------------------------------------------------

bool titleAndAlbum(const IconSet& icons, const std::string& dir) {
    // The title at its largest: the intro's, 820 x 410 canvas units.
    bool ok = drawGrownImage(dir + "/art/title", 1024, 512, interfaceGrow(1024, 512, 820, 410), [&](cairo_t* cr) {
        fillRoundedVertical(cr, 20, 90, 984, 330, 160, hex(0x7c4dff), hex(0x40c4ff));
        // The outline is traced again for the border. A stroke is centred on its path, so the
        // 12-unit line reaches 6 units outside the panel, to x 14 and 1010 of the 1024.
        roundedRect(cr, 20, 90, 984, 330, 160);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        icons.drawCentred(cr, "puzzle-piece", 150, 255, 210);
        icons.drawCentred(cr, "glowing-star", 880, 250, 200);
        // These two are centred just outside the panel, which spans y 90 to 420: the star at 80
        // and the sparkles at 440. They come after the panel so that they lie over its edge.
        icons.drawCentred(cr, "star", 820, 80, 110);
        icons.drawCentred(cr, "sparkles", 230, 440, 100);
        // Cairo picks the font by family name and quietly substitutes another when it is not
        // installed, which changes the look of the baked title.
        cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 104);
        const char* lines[] = {"Starry", "Jigsaw"};
        for (int i = 0; i < 2; ++i) {
            cairo_text_extents_t e;
            cairo_text_extents(cr, lines[i], &e);
            // Centres the visible letters, not the text origin. With a width of 300 and a bearing
            // of 8 the origin is 354, and the letters run from 362 to 662. The baselines are at
            // 235 and 345.
            const double x = 512 - e.width / 2 - e.x_bearing, y = 235 + i * 110;
            // The shadow goes first, 5 right and 6 down, so the letters cover it. Showing text
            // moves the current point, so the second pass needs its own move.
            cairo_move_to(cr, x + 5, y + 6);
            cairo_set_source_rgba(cr, 0.15, 0.1, 0.4, 0.45);
            cairo_show_text(cr, lines[i]);
            cairo_move_to(cr, x, y);
            setColour(cr, i == 0 ? hex(0xfff176) : hex(0xffffff));
            cairo_show_text(cr, lines[i]);
        }
    });
    // The menu's backdrop, designed at 1280 x 720 and drawn stretched to the shape the menu shows it at.
    ok = drawGrownImage(dir + "/art/background", 1280, 720, {kBackdropW / 1280.0, kBackdropH / 720.0}, [&](cairo_t* cr) {
        // A fixed seed, set inside the drawing function, gives the same hills each time the
        // backdrop is drawn.
        std::mt19937 rng(5);
        fillVertical(cr, 0, 0, 1280, 720, hex(0x6ec6ff), hex(0xdff4ff));
        drawCloud(cr, 260, 130, 170);
        drawCloud(cr, 980, 100, 140);
        drawCloud(cr, 640, 220, 90, 0.8);
        // The hills at 470 come before those at 590, so the lower, darker ones overlap them.
        drawHills(cr, rng, 1280, 720, 470, 70, hex(0xa5dd7a));
        drawHills(cr, rng, 1280, 720, 590, 40, hex(0x6cc24a));
    }) && ok;
    // The album's locked entry at its size there.
    return drawGrownImage(dir + "/art/album_locked", kPreviewW, kPreviewH,
                          interfaceGrow(kPreviewW, kPreviewH, kAlbumEntryW, kAlbumEntryH), [&](cairo_t* cr) {
        // The white card runs from 1 to 299 across and the coloured face from 7 to 293, which
        // leaves a 6-unit white frame.
        roundedRect(cr, 1, 1, 298, 208, 18);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        fillRoundedVertical(cr, 7, 7, 286, 196, 12, hex(0xd7ccff), hex(0xb3e5fc));
        icons.drawCentred(cr, "puzzle-piece", 150, 105, 120);
        // A 55 % white veil fades the face and the puzzle piece. The lock is drawn after it and
        // keeps its full colour.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        roundedRect(cr, 7, 7, 286, 196, 12);
        cairo_fill(cr);
        icons.drawCentred(cr, "locked", 240, 160, 60);
    }) && ok;
}

// ---- background tiles -----------------------------------------------------------------------------------------

// Tiles are designed at 64 pixels for 0.64 units and drawn with half as many pixels again, at ppu 150.
constexpr double kTileGrow = 1.5;

// Only adds the shape to the current path; the caller sets the colour and fills. A name without a
// branch here adds nothing, so a new entry in tileShapes needs one too.
void tilePath(cairo_t* cr, const std::string& shape, double c, double r) {
    // The triangle is a three-pointed star whose inner radius is half the outer one, 12.1 against
    // 24.2 for r = 22. That puts the inner corners on the straight sides, so they do not show.
    if (shape == "circle") cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    else if (shape == "star") starPath(cr, c, c, r * 1.1, r * 0.5, 5, 0);
    else if (shape == "heart") heartPath(cr, c, c, r * 2);
    else if (shape == "square") roundedRect(cr, c - r * 0.85, c - r * 0.85, r * 1.7, r * 1.7, r * 0.3);
    else if (shape == "triangle") starPath(cr, c, c + r * 0.2, r * 1.1, r * 0.55, 3, 0);
    else if (shape == "diamond") starPath(cr, c, c, r * 1.1, r * 0.78, 2, 0);
    else if (shape == "flower")
        for (int k = 0; k < 6; ++k) {
            // Without a new sub-path, cairo would join each petal to the one before with a
            // straight line.
            cairo_new_sub_path(cr);
            // Each petal's centre is 0.55 r out and its radius is 0.45 r, so the flower reaches
            // exactly r.
            cairo_arc(cr, c + std::cos(k * M_PI / 3) * r * 0.55, c + std::sin(k * M_PI / 3) * r * 0.55, r * 0.45, 0, 2 * M_PI);
        }
}

bool tileImages(const IconSet&, const std::string& dir) {
    bool ok = true;
    for (const std::string& shape : tileShapes())
        ok = drawGrownImage(dir + "/art/tile_" + shape, 64, 64, {kTileGrow, kTileGrow}, [&](cairo_t* cr) {
            // Centred in the 64-unit tile; the widest points, at 24.2 from the centre, stay inside
            // it.
            tilePath(cr, shape, 32, 22);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            // The petals overlap. The winding rule fills the overlaps, where even-odd would cut
            // them out, and a single fill keeps the half-transparent white even across them.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
        }) && ok;
    return ok;
}

// The images are baked for each image set, but the templates are written once into the data
// folder, so this group takes the data folder itself and is not wrapped in perSet below.
bool tiles(const IconSet& icons, const std::string& dataDir) {
    bool ok = forEachImageSet(dataDir, [&](const std::string& imageDir) { return tileImages(icons, imageDir); });
    for (const std::string& shape : tileShapes()) {
        // The ppu follows kTileGrow: 64 x 1.5 = 96 pixels at 150 per unit is 0.64 units, so a
        // change of the grow factor leaves the tile's size in the scene alone.
        const json tile = {{"name", shape},
                           {"position", {-8.0, 4.0, 0.0}},
                           {"sprite", {{"image", "art/tile_" + shape}, {"ppu", 100 * kTileGrow}, {"order", -10}}}};
        // The write stands to the left of ok, so it still runs after an earlier failure, and the
        // failure is kept in the result.
        ok = writeJson(tile, dataDir + "/templates/tiles/" + shape + ".json") && ok;
    }
    return ok;
}

}  // namespace

const std::vector<std::string>& tileShapes() {
    static const std::vector<std::string> shapes = {"circle", "star", "heart", "square", "triangle", "diamond", "flower"};
    return shapes;
}

const std::vector<ArtworkGroup>& artworkGroups() {
    // A group of images only, baked once per density set.
    using Bake = std::function<bool(const IconSet&, const std::string&)>;
    auto perSet = [](Bake images) {
        // The bake function is captured by copy because the returned lambda outlives this call's
        // parameter.
        return [images](const IconSet& icons, const std::string& dataDir) {
            return forEachImageSet(dataDir, [&](const std::string& imageDir) { return images(icons, imageDir); });
        };
    };
    // For title, tiles and appicon the file named is the last one their bake writes, so
    // flower.json has to change if another shape is put at the end of tileShapes.
    static const std::vector<ArtworkGroup> groups = {
        {"stars", inLastSet("art/starPuzel.png"), perSet(bakeStars)},
        {"animals", inLastSet("art/ball.png"), perSet(bakeAnimals)},
        {"effects", inLastSet("art/fx_newimage.png"), perSet(bakeEffects)},
        {"title", inLastSet("art/album_locked.png"), perSet(titleAndAlbum)},
        {"tiles", "templates/tiles/flower.json", tiles},
        {"ui", inLastSet("ui/ring.png"), perSet(bakeUi)},
        {"appicon", "icons/starry-jigsaw-256.png", bakeAppIcon},
    };
    return groups;
}

}  // namespace art
