// One picture of the game: its composed scene cut into ten pieces, the whole picture, the shadow outline,
// the browser preview, the album's silhouette and the board template the game clones.
#include "pictures.h"

#include "board.h"
#include "boardtemplate.h"
#include "canvas.h"
#include "densitysets.h"
#include "holeline.h"
#include "jigsaw.h"
#include "output.h"
#include "piececells.h"
#include "scenery.h"
#include "subjects.h"

#include <cmath>
#include <optional>

namespace art {

namespace {

using namespace board;

// The composed scene, clipped to the board's rounded corners.
Surface composePicture(const IconSet& icons, int picture) {
    Surface s = makeSurface(kPixW, kPixH);
    Context cr = makeContext(s);
    roundedRect(cr.get(), 0, 0, kPixW, kPixH, kCorner);
    cairo_clip(cr.get());
    drawScene(cr.get(), icons, subjects()[size_t(picture)], unsigned(picture), kPixW, kPixH);
    return s;
}

// A piece: its cell plus margin, the picture clipped to the piece outline, then a soft dark and a light line.
Surface cutPiece(const Surface& picture, const Cut& cut, int cell) {
    Surface s = makeSurface(kPiecePixW, kPiecePixH);
    Context ctx = makeContext(s);
    cairo_t* cr = ctx.get();
    cairo_translate(cr, -(kCellPixW * column(cell) - kMarginPix), -(kCellPixH * row(cell) - kMarginPix));
    cut.outline(cr, cell);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.2, 0.35);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_stroke(cr);
    return s;
}

// The picture in full colour inside the cells whose pieces have no target.
void drawCellsWithoutTargets(cairo_t* cr, const Surface& picture, const Cut& cut, const PieceCells& cells) {
    cairo_save(cr);
    for (int piece = kTargetPieces; piece < kPieces; ++piece) cut.outline(cr, cells[size_t(piece)]);
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The shadow: a soft white glow around the board and the picture with five holes. The cells without targets
// are drawn complete, so only the holes invite a piece; a hole shows a faint ghost of what belongs there and
// keeps its line.
Surface shadowOutline(const Surface& picture, const Cut& cut, const PieceCells& cells) {
    const double k = kShadowPpu / kPpu;
    const int w = int(kPixW * k) + 2 * kShadowPad, h = int(kPixH * k) + 2 * kShadowPad;
    Surface glow = makeSurface(w, h);
    {
        Context cr = makeContext(glow);
        roundedRect(cr.get(), kShadowPad - 3, kShadowPad - 3, kPixW * k + 6, kPixH * k + 6, kCorner * k + 3);
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.9);
        cairo_fill(cr.get());
    }
    blur(glow, 4);
    Context ctx = makeContext(glow);
    cairo_t* cr = ctx.get();
    cairo_translate(cr, kShadowPad, kShadowPad);
    cairo_scale(cr, k, k);
    roundedRect(cr, 0, 0, kPixW, kPixH, kCorner);
    cairo_set_source_rgba(cr, 0.93, 0.95, 1.0, 1);
    cairo_fill(cr);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_paint_with_alpha(cr, 0.28);
    drawCellsWithoutTargets(cr, picture, cut, cells);
    for (int piece = 0; piece < kTargetPieces; ++piece) cut.outline(cr, cells[size_t(piece)]);
    holeline::stroke(cr);
    return glow;
}

// The preview: the picture in a white rounded frame; pictures shown at 0.37 get more pixels so that
// both scales show the same size, and mirrored ones are baked mirrored so they look right on screen.
Surface preview(const Surface& picture, int n) {
    const double grow = previewIsSmallScale(n) ? kPreviewScale / kSmallPreviewScale : 1.0;
    const int w = int(kPreviewW * grow + 0.5), h = int(kPreviewH * grow + 0.5);
    Surface s = makeSurface(w, h);
    Context ctx = makeContext(s);
    cairo_t* cr = ctx.get();
    const double frame = 7 * grow;
    roundedRect(cr, 1, 1, w - 2, h - 2, 18 * grow);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    roundedRect(cr, frame, frame, w - 2 * frame, h - 2 * frame, 12 * grow);
    cairo_clip(cr);
    cairo_translate(cr, frame, frame);
    cairo_scale(cr, (w - 2 * frame) / kPixW, (h - 2 * frame) / kPixH);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    return previewIsMirrored(n) ? mirrored(s) : std::move(s);
}

// The album's look for a picture not yet finished: the picture's subject as a soft, pale shape on a pale card,
// drawn at the album entry's size. Every entry differs from the next and nothing reads as locked; the few
// flat colours keep the palette file small.
Surface albumSilhouette(const IconSet& icons, int n) {
    const Grow grow = interfaceGrow(kPreviewW, kPreviewH, kAlbumEntryW, kAlbumEntryH);
    const int w = int(std::ceil(kPreviewW * grow.x)), h = int(std::ceil(kPreviewH * grow.y));
    Surface shape = makeSurface(w, h);
    {
        Context cr = makeContext(shape);
        cairo_scale(cr.get(), grow.x, grow.y);
        icons.drawCentred(cr.get(), subjects()[size_t(n)].icon, kPreviewW / 2.0, kPreviewH / 2.0, kPreviewH * 0.8);
    }
    blur(shape, 2);
    Surface s = makeSurface(w, h);
    Context ctx = makeContext(s);
    cairo_t* cr = ctx.get();
    cairo_save(cr);
    cairo_scale(cr, grow.x, grow.y);
    roundedRect(cr, 1, 1, kPreviewW - 2, kPreviewH - 2, 18);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    roundedRect(cr, 7, 7, kPreviewW - 14, kPreviewH - 14, 12);
    setColour(cr, hex(0xe6e9fb));
    cairo_fill(cr);
    cairo_restore(cr);
    setColour(cr, hex(0x9aa3d6), 0.75);
    cairo_mask_surface(cr, shape.get(), 0, 0);
    return s;
}

// The images at one density into imageDir/pictures/N; the first density set chooses the pieces' cells, which
// every set then follows.
bool bakePictureImages(const IconSet& icons, int n, const std::string& imageDir, std::optional<PieceCells>& cells) {
    const std::string dir = imageDir + "/pictures/" + std::to_string(n);
    if (!makeDirectories(dir)) return false;
    const Surface picture = composePicture(icons, n);
    if (!cells) cells = pieceCells(picture);
    const Cut cut{unsigned(n)};
    bool ok = savePng(picture, dir + "/all.png");
    for (int k = 0; k < kPieces; ++k)
        ok = savePng(cutPiece(picture, cut, (*cells)[size_t(k)]), dir + "/piece" + std::to_string(k) + ".png") && ok;
    ok = savePng(shadowOutline(picture, cut, *cells), dir + "/cien.png") && ok;
    ok = savePng(albumSilhouette(icons, n), dir + "/silhouette.png") && ok;
    return savePng(preview(picture, n), dir + "/preview.png") && ok;
}

}  // namespace

bool bakePicture(const IconSet& icons, int n, const std::string& dataDir) {
    std::optional<PieceCells> cells;
    bool ok = forEachImageSet(dataDir, [&](const std::string& imageDir) { return bakePictureImages(icons, n, imageDir, cells); });
    return cells && writeJson(boardTemplate(n, *cells), dataDir + "/templates/obrazek" + std::to_string(n) + ".json") && ok;
}

}  // namespace art
