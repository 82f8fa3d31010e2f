// The star puzzle: one busy picture of many subjects cut into 8 x 10 cells, plus the locked-cell look.
// The scene is a hill landscape from sky to pond with a subject in nearly every cell.
#include "starpuzzle.h"

#include "canvas.h"
#include "densitysets.h"
#include "output.h"
#include "scenery.h"

#include <random>
#include <vector>

namespace art {

namespace {

// Paints one fixed-seed picture and saves it whole, then as eighty tiles and one placeholder tile,
// as PNGs in a starpuzzle folder under an image directory. One random generator runs through the
// landscape and then the subjects, so an extra draw in the hills also moves what is placed after
// them. The tiles are copied from the finished surface, so painting must end before cutting
// starts. The full size is a whole number of cells, 1300 x 872 pixels, which leaves no remainder
// at the edges.
constexpr int kW = kStarCellW * kStarColumns, kH = kStarCellH * kStarRows;

void paintLandscape(cairo_t* cr, std::mt19937& rng) {
    fillVertical(cr, 0, 0, kW, kH, hex(0x5ab4f5), hex(0xd6f0ff));
    cairo_set_line_width(cr, 26);
    const Rgb bands[] = {hex(0xff5a5a), hex(0xffa53d), hex(0xffe14d), hex(0x6fd36b), hex(0x5aa9ff), hex(0xa77bff)};
    for (int i = 0; i < 6; ++i) {
        setColour(cr, bands[i], 0.8);
        // Angles from pi to two pi trace the upper half, as y grows downward. The radius shrinks
        // by the line width, 546, 520, 494 and so on, so the bands touch without gaps.
        cairo_arc(cr, kW * 0.5, kH * 0.62, kW * 0.42 - i * 26, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    }
    drawCloud(cr, kW * 0.3, kH * 0.1, 140);
    drawCloud(cr, kW * 0.72, kH * 0.16, 120);
    drawHills(cr, rng, kW, kH, kH * 0.45, 60, hex(0xa5dd7a));
    drawHills(cr, rng, kW, kH, kH * 0.6, 40, hex(0x6cc24a));
    ellipsePath(cr, kW * 0.5, kH * 0.9, kW * 0.6, kH * 0.14);
    setColour(cr, hex(0x3fa9e0));
    cairo_fill(cr);
}

// One subject per grid spot, chosen to suit the band of the scene it lands in.
void placeSubjects(cairo_t* cr, const IconSet& icons, std::mt19937& rng) {
    // The outer index is the grid row from the sky down, so there must be a list for every row,
    // with ten names in each.
    const std::vector<std::vector<std::string>> bands = {
        {"sun-with-face", "airplane", "helicopter", "hot-air-balloon", "kite", "balloon", "parrot", "butterfly",
         "owl", "rocket"},
        {"rainbow", "cloud", "honeybee", "balloon", "glowing-star", "butterfly", "dove", "eagle", "kite", "swan"},
        {"deciduous-tree", "evergreen-tree", "giraffe", "elephant", "house", "castle", "sunflower", "lion",
         "zebra", "monkey"},
        {"cow", "pig", "horse", "ewe", "goat", "tractor", "rabbit", "fox", "bear", "deer"},
        {"chicken", "dog", "cat", "hedgehog", "tulip", "mushroom", "snail", "lady-beetle", "turtle", "teddy-bear"},
        {"automobile", "bus", "fire-engine", "police-car", "taxi", "bicycle", "locomotive", "racing-car",
         "soccer-ball", "unicorn"},
        {"duck", "frog", "flamingo", "sailboat", "crab", "dolphin", "penguin", "seal", "hippopotamus", "beaver"},
        {"tropical-fish", "blowfish", "octopus", "spouting-whale", "jellyfish", "fish", "spiral-shell", "crab",
         "tropical-fish", "lotus"},
    };
    std::uniform_real_distribution<double> jitter(-0.18, 0.18), grow(1.2, 1.45);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int r = 0; r < kStarRows; ++r)
        for (int c = 0; c < kStarColumns; ++c) {
            // Since 7 shares no factor with 10, the ten columns of a row visit all ten entries
            // once; the row term shifts the start. Row 1, column 2 gives 17 % 10 = 7, the eagle.
            const std::string& name = bands[size_t(r)][size_t((c * 7 + r * 3) % 10)];
            // At 1.2 to 1.45 cell heights, about 131 to 158 pixels, subjects spill over cell
            // borders, and later ones paint over earlier ones.
            const double size = kStarCellH * grow(rng);
            // A name the icon set lacks falls back to sparkles, so the spot is still filled.
            icons.drawCentred(cr, icons.has(name) ? name : "sparkles", (c + 0.5 + jitter(rng)) * kStarCellW,
                              (r + 0.5 + jitter(rng)) * kStarCellH, size, coin(rng) == 1);
        }
}

// A cell as it is unlocked: its part of the picture with a thin light frame so the grid reads.
Surface cell(const Surface& full, int n) {
    Surface s = makeSurface(kStarCellW, kStarCellH);
    Context cr = makeContext(s);
    // The negative offset slides the wanted cell to the origin. Cell 23 is column 3, row 2, so the
    // picture moves by -390, -218.
    cairo_set_source_surface(cr.get(), full.get(), -(n % kStarColumns) * kStarCellW, -(n / kStarColumns) * kStarCellH);
    cairo_paint(cr.get());
    // The half-pixel inset centres the one-pixel line on the outermost pixels, keeping it sharp
    // and inside the tile.
    cairo_rectangle(cr.get(), 0.5, 0.5, kStarCellW - 1, kStarCellH - 1);
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.35);
    cairo_set_line_width(cr.get(), 1);
    cairo_stroke(cr.get());
    return s;
}

// The locked cell: a soft lilac tile with a sleepy white star, friendly rather than forbidding.
Surface lockedCell() {
    Surface s = makeSurface(kStarCellW, kStarCellH);
    Context ctx = makeContext(s);
    cairo_t* cr = ctx.get();
    roundedRect(cr, 3, 3, kStarCellW - 6, kStarCellH - 6, 14);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kStarCellH);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.72, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.55, 0.92);
    cairo_set_source(cr, g);
    // Preserving the path lets the same outline be stroked below. The context holds its own
    // reference to the gradient, so ours can be released here.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    starPath(cr, kStarCellW / 2.0, kStarCellH / 2.0 + 3, 30, 14, 5, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill(cr);
    return s;
}

bool bakeStarPuzzleImages(const IconSet& icons, const std::string& imageDir) {
    const std::string dir = imageDir + "/starpuzzle";
    if (!makeDirectories(dir)) return false;
    // Seeding anew on each call gives every image directory the same layout.
    std::mt19937 rng(2024);
    Surface full = makeSurface(kW, kH);
    {
        Context cr = makeContext(full);
        paintLandscape(cr.get(), rng);
        placeSubjects(cr.get(), icons, rng);
    }
    bool ok = savePng(full, dir + "/full.png");
    // The save stands left of && so that a failed cell doesn't stop the later ones from being
    // written, while the failure still reaches the result.
    for (int n = 0; n < kStarColumns * kStarRows; ++n) ok = savePng(cell(full, n), dir + "/cell" + std::to_string(n) + ".png") && ok;
    return savePng(lockedCell(), dir + "/locked.png") && ok;
}

}  // namespace

bool bakeStarPuzzle(const IconSet& icons, const std::string& dataDir) {
    return forEachImageSet(dataDir, [&](const std::string& imageDir) { return bakeStarPuzzleImages(icons, imageDir); });
}

}  // namespace art
