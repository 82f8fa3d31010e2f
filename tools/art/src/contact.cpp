// Contact sheets for looking at the bake: every picture with its number, one picture's pieces scattered,
// the star puzzle cells and the other art. They read the baked PNGs, so they show exactly what the game gets.
#include "contact.h"

#include "board.h"
#include "canvas.h"
#include "densitysets.h"
#include "output.h"
#include "starpuzzle.h"
#include "subjects.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>
#include <random>

namespace art {

namespace {

// The sheets show the first density set, each image at its reference size (the set's pixels drawn smaller).
const sj::ImageSet& shownSet() { return sj::imageSets.front(); }

// Cairo hands back a surface even when the read fails, so its status is what tells success from
// failure. An unreadable file gives a 1 by 1 placeholder and a line on stderr, so the sheet is
// still composed and callers need no error path.
Surface load(const std::string& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact sheet: cannot read %s\n", path.c_str());
        return makeSurface(1, 1);
    }
    // With a device scale, painting measures the image in units instead of stored pixels: at a
    // scale of 2, a PNG 640 pixels wide covers 320 units. The layout numbers below therefore don't
    // depend on the set's density.
    cairo_surface_set_device_scale(s.get(), sj::scaleOf(shownSet()), sj::scaleOf(shownSet()));
    return s;
}

// The translation comes before the scaling, so x and y stay in the caller's units whatever the
// scale. The source is set after both because cairo fixes its position with the transform in force
// at that moment.
void paintAt(cairo_t* cr, const Surface& s, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The y given is the text's baseline, so the letters rise above it.
void label(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.25);
    cairo_show_text(cr, text.c_str());
}

bool picturesSheet(const std::string& data, const std::string& out) {
    const int columns = 10, cellW = 320, cellH = 250;
    // Rounds up so a partly filled last row gets its space: 41 pictures in 10 columns would need
    // (41 + 9) / 10 = 5 rows.
    const int rows = (kPictureCount + columns - 1) / columns;
    Surface sheet = makeSurface(columns * cellW, rows * cellH);
    Context ctx = makeContext(sheet);
    cairo_set_source_rgb(ctx.get(), 0.95, 0.95, 0.97);
    cairo_paint(ctx.get());
    for (int n = 0; n < kPictureCount; ++n) {
        const Surface p = load(data + "/pictures/" + std::to_string(n) + "/preview.png");
        // Picture 23 lands in column 3, row 2, at x = 970, y = 530. The 30 units above each
        // preview hold its label, and a width of 300 leaves 10 free on either side of the 320
        // cell.
        const double x = (n % columns) * cellW + 10, y = (n / columns) * cellH + 30;
        paintAt(ctx.get(), p, x, y, 300.0 / widthOf(p));
        // Small scale is tested first, so a picture that is both small and mirrored is marked only
        // (0.37).
        label(ctx.get(), std::to_string(n) + (previewIsSmallScale(n) ? " (0.37)" : previewIsMirrored(n) ? " (mirror)" : ""), x, y - 6);
    }
    return savePng(sheet, out + "/pictures.png", false);
}

bool piecesSheet(const std::string& data, const std::string& out, int picture) {
    using namespace board;
    const int w = 1400, h = 900;
    Surface sheet = makeSurface(w, h);
    Context ctx = makeContext(sheet);
    cairo_t* cr = ctx.get();
    cairo_set_source_rgb(cr, 0.55, 0.8, 1.0);
    cairo_paint(cr);
    const std::string dir = data + "/pictures/" + std::to_string(picture);
    // Painted before the pieces so that they lie on top. The factor brings the shadow to the scale
    // of the pieces, which are drawn at 1.
    paintAt(cr, load(dir + "/cien.png"), 310, 170, kPpu / kShadowPpu);
    // Seeding with the picture's number makes repeated runs tilt the pieces the same way, so two
    // sheets of one picture can be compared.
    std::mt19937 rng{unsigned(picture)};
    // Radians: at most about 14 degrees either way.
    std::uniform_real_distribution<double> turn(-0.25, 0.25);
    for (int k = 0; k < kPieces; ++k) {
        // Two rows of five, the lower one shifted right by 40: piece 7 is in column 2 of the
        // second row, at x = 40 + 540 + 40 = 620, y = 500.
        const double x = 40 + (k % 5) * 270 + (k / 5) * 40, y = (k < 5 ? 10 : 500);
        cairo_save(cr);
        // Moves the origin to the piece's middle, so the turn is about its centre; the image is
        // then painted from minus half its size.
        cairo_translate(cr, x + kPiecePixW / 2.0, y + kPiecePixH / 2.0);
        cairo_rotate(cr, turn(rng));
        paintAt(cr, load(dir + "/piece" + std::to_string(k) + ".png"), -kPiecePixW / 2.0, -kPiecePixH / 2.0, 1);
        cairo_restore(cr);
    }
    return savePng(sheet, out + "/pieces_" + std::to_string(picture) + ".png", false);
}

bool starPuzzleSheet(const std::string& data, const std::string& out) {
    const int gap = 6;
    // Each cell brings one gap before it, and the extra gap closes the right and bottom edges.
    const int w = kStarColumns * (kStarCellW + gap) + gap, h = kStarRows * (kStarCellH + gap) + gap;
    Surface sheet = makeSurface(w, h);
    Context ctx = makeContext(sheet);
    cairo_set_source_rgb(ctx.get(), 0.3, 0.3, 0.4);
    cairo_paint(ctx.get());
    for (int n = 0; n < kStarColumns * kStarRows; ++n) {
        // every seventh cell shows the locked look, as a partly unlocked puzzle would
        const std::string name = n % 7 == 3 ? "locked" : "cell" + std::to_string(n);
        paintAt(ctx.get(), load(data + "/starpuzzle/" + name + ".png"), gap + (n % kStarColumns) * (kStarCellW + gap),
                gap + (n / kStarColumns) * (kStarCellH + gap), 1);
    }
    return savePng(sheet, out + "/starpuzzle.png", false);
}

// Every image under art/ and ui/ on a mid-tone background, so both light and dark art shows.
bool artSheet(const std::string& data, const std::string& out) {
    std::vector<std::string> names;
    for (const char* folder : {"art", "ui"})
        for (const auto& entry : std::filesystem::directory_iterator(data + "/" + folder))
            if (entry.path().extension() == ".png") names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    // Directory iteration has no fixed order; sorting keeps the sheet's layout stable and puts
    // art/ before ui/.
    std::sort(names.begin(), names.end());
    const int columns = 10, cell = 220;
    const int rows = int(names.size() + columns - 1) / columns;
    Surface sheet = makeSurface(columns * cell, rows * cell);
    Context ctx = makeContext(sheet);
    cairo_set_source_rgb(ctx.get(), 0.55, 0.7, 0.85);
    cairo_paint(ctx.get());
    for (size_t i = 0; i < names.size(); ++i) {
        const Surface image = load(data + "/" + names[i] + ".png");
        // Shrinks the longer side to 180 but never enlarges: a 360 by 90 image gets 0.5 and
        // becomes 180 by 45, while a 64 by 64 icon keeps its size.
        const double scale = std::min(1.0, 180.0 / std::max(widthOf(image), heightOf(image)));
        paintAt(ctx.get(), image, (i % columns) * cell + 20, (i / columns) * cell + 30, scale);
        label(ctx.get(), names[i], (i % columns) * cell + 8, (i / columns) * cell + 22);
    }
    return savePng(sheet, out + "/art.png", false);
}

}  // namespace

int writeContactSheets(const std::string& dataFolder, const std::string& outDir, int piecesOf) {
    if (!makeDirectories(outDir)) return 1;
    const std::string dataDir = dataFolder + "/" + std::string(shownSet().folder);
    // The chain stops at the first sheet that fails, leaving later ones unwritten and earlier ones
    // on disk. Images that could not be read do not count as a failure here.
    const bool ok = picturesSheet(dataDir, outDir) && piecesSheet(dataDir, outDir, piecesOf) &&
                    starPuzzleSheet(dataDir, outDir) && artSheet(dataDir, outDir);
    std::printf("contact sheets %s in %s\n", ok ? "written" : "incomplete", outDir.c_str());
    return ok ? 0 : 1;
}

}  // namespace art
