// Which cell of the board each piece is, chosen by the detail each cell of the composed picture holds; the
// same measure reads the baked pieces when the bake's check compares the targets with the others.
#include "piececells.h"

#include "common/CellDetail.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

using namespace board;

double detailIn(const Surface& s, int x, int y, int width, int height) {
    Surface flat = makeSurface(width, height);
    {
        Context cr = makeContext(flat);
        cairo_set_source_rgb(cr.get(), 0.5, 0.5, 0.5);
        cairo_paint(cr.get());
        cairo_set_source_surface(cr.get(), s.get(), -x, -y);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(flat.get());
    cells::PixelRect rect;
    rect.pixels = cairo_image_surface_get_data(flat.get());
    rect.stride = cairo_image_surface_get_stride(flat.get());
    rect.width = cairo_image_surface_get_width(flat.get());
    rect.height = cairo_image_surface_get_height(flat.get());
    rect.red = 2, rect.green = 1, rect.blue = 0;   // Cairo's ARGB32 as bytes on a little-endian machine
    return cells::detail(rect);
}

PieceCells pieceCells(const Surface& picture) {
    std::vector<double> detail;
    for (int cell = 0; cell < kPieces; ++cell)
        detail.push_back(detailIn(picture, kCellPixW * column(cell), kCellPixH * row(cell), kCellPixW, kCellPixH));
    const std::vector<int> targets = cells::mostDetailed(detail, kTargetPieces);
    PieceCells order{};
    size_t next = 0;
    for (int cell : targets) order[next++] = cell;
    for (int cell = 0; cell < kPieces; ++cell)
        if (std::find(targets.begin(), targets.end(), cell) == targets.end()) order[next++] = cell;
    return order;
}

int cellAtHome(double x, double y) {
    for (int cell = 0; cell < kPieces; ++cell)
        if (std::fabs(x - homeX(cell)) < kCellW / 2 && std::fabs(y - homeY(cell)) < kCellH / 2) return cell;
    return -1;
}

}  // namespace art
