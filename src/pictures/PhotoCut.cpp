// The cut of a family photo: an area-averaging scale of its centred crop, the detail of each cell, the pieces
// masked by a picture's piece alpha with a light edge, the full picture with rounded corners, the shadow with
// five holes where the pieces that go home belong, the framed preview and the album image.
#include "pictures/PhotoCut.h"
#include <algorithm>
#include <cmath>
#include "common/BoardLook.h"
#include "common/CellDetail.h"
#include "common/names.h"

namespace photocut {
namespace {

using sj::Pixels;

// The rows or columns of `length` source pixels from `start` averaged into `count`: for each output pixel,
// the source pixels it covers and how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};
std::vector<Span> spans(double start, double length, int count) {
    std::vector<Span> out(static_cast<size_t>(count));
    const double step = length / count;
    for (int i = 0; i < count; ++i) {
        double from = start + i * step, to = from + std::max(step, 1.0);
        if (step < 1.0) from = std::max(start, std::min(from, start + length - 1.0)), to = from + 1.0;
        Span& s = out[size_t(i)];
        s.first = int(std::floor(from));
        double total = 0;
        for (int p = s.first; p < int(std::ceil(to)); ++p) {
            double w = std::min<double>(to, p + 1) - std::max<double>(from, p);
            s.weights.push_back(float(w));
            total += w;
        }
        for (float& w : s.weights) w = float(w / total);
    }
    return out;
}

// A crop of `src` (x, y, w, h, in source pixels) averaged down (or stretched) to width x height.
Pixels resample(const Pixels& src, double x, double y, double w, double h, int width, int height) {
    const std::vector<Span> across = spans(x, w, width), down = spans(y, h, height);
    const int top = down.front().first, bottom = std::min(src.height, down.back().first + int(down.back().weights.size()));
    // Across first, only for the source rows the crop reaches.
    std::vector<float> rows(size_t(bottom - top) * size_t(width) * 4);
    for (int sy = top; sy < bottom; ++sy)
        for (int dx = 0; dx < width; ++dx) {
            float* out = &rows[(size_t(sy - top) * size_t(width) + size_t(dx)) * 4];
            const Span& s = across[size_t(dx)];
            for (size_t i = 0; i < s.weights.size(); ++i) {
                const uint8_t* p = src.at(std::min(src.width - 1, s.first + int(i)), sy);
                for (int c = 0; c < 4; ++c) out[c] += s.weights[i] * p[c];
            }
        }
    Pixels out(width, height);
    for (int dy = 0; dy < height; ++dy) {
        const Span& s = down[size_t(dy)];
        for (int dx = 0; dx < width; ++dx) {
            float sum[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < s.weights.size(); ++i) {
                const int sy = std::min(bottom - 1, s.first + int(i));
                const float* p = &rows[(size_t(sy - top) * size_t(width) + size_t(dx)) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += s.weights[i] * p[c];
            }
            uint8_t* o = out.at(dx, dy);
            for (int c = 0; c < 4; ++c) o[c] = uint8_t(std::clamp(std::lround(sum[c]), 0L, 255L));
        }
    }
    return out;
}

Pixels scaled(const Pixels& src, int width, int height) { return resample(src, 0, 0, src.width, src.height, width, height); }

uint8_t blend(uint8_t under, double over, double amount) { return uint8_t(std::lround(under + (over - under) * amount)); }

// How far inside a rounded rectangle of w x h and corner `radius` the pixel centre lies, 0 to 1 (its alpha).
double insideRounded(int x, int y, int w, int h, double radius) {
    const double px = x + 0.5, py = y + 0.5;
    const double cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
    const double d = std::hypot(px - cx, py - cy);
    return std::clamp(radius - d + 0.5, 0.0, 1.0);
}

Pixels fullPicture(const Pixels& board) {
    Pixels out = board;
    const double radius = boardlook::cornerShareOfHeight * board.height;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y)[3] = uint8_t(std::lround(255 * insideRounded(x, y, out.width, out.height, radius)));
    return out;
}

uint8_t maskAt(const Pixels& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) return 0;
    return mask.at(x, y)[3];
}

// A piece: the photo under the mask's alpha, and a light line just inside the mask's edge.
Pixels piece(const Pixels& board, const Pixels& mask, Origin origin) {
    Pixels out(mask.width, mask.height);
    const int reach = std::max(1, mask.width / 130);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint8_t alpha = maskAt(mask, x, y);
            if (alpha == 0) continue;
            const int bx = std::clamp(origin.x + x, 0, board.width - 1), by = std::clamp(origin.y + y, 0, board.height - 1);
            uint8_t* o = out.at(x, y);
            std::copy_n(board.at(bx, by), 3, o);
            o[3] = alpha;
            const bool edge = maskAt(mask, x - reach, y) < 128 || maskAt(mask, x + reach, y) < 128 ||
                              maskAt(mask, x, y - reach) < 128 || maskAt(mask, x, y + reach) < 128;
            if (edge) for (int c = 0; c < 3; ++c) o[c] = blend(o[c], 255, 0.7);
        }
    return out;
}

// How far the mask's edge lies from (x, y), in mask pixels, looked for along eight directions up to `reach`;
// reach + 1 when it lies further.
int edgeDistance(const Pixels& mask, int x, int y, int reach) {
    static constexpr int directions[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const bool inside = maskAt(mask, x, y) >= 128;
    for (int d = 1; d <= reach; ++d)
        for (const auto& [dx, dy] : directions)
            if ((maskAt(mask, x + dx * d, y + dy * d) >= 128) != inside) return d;
    return reach + 1;
}

void paint(uint8_t* pixel, sj::Color colour) {
    pixel[0] = uint8_t(std::lround(colour.r * 255)), pixel[1] = uint8_t(std::lround(colour.g * 255)), pixel[2] = uint8_t(std::lround(colour.b * 255));
}

// The shadow, at half the board's pixels and centred: the photo with five holes, as a picture's shadow is.
// The cells without targets are drawn complete; a hole shows a faint ghost of the photo and keeps its two-tone
// line, a dark core on the piece's edge between light rims.
Pixels shadow(const Pixels& board, const Borrowed& from, const std::vector<int>& order) {
    Pixels out(from.shadowWidth, from.shadowHeight);
    const int w = board.width / 2, h = board.height / 2;
    const int padX = (out.width - w) / 2, padY = (out.height - h) / 2;
    const Pixels ghost = scaled(board, w, h);
    const double radius = boardlook::cornerShareOfHeight * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* o = out.at(padX + x, padY + y);
            const uint8_t* g = ghost.at(x, y);
            const double pale[3] = {0.93 * 255, 0.95 * 255, 255};
            for (int c = 0; c < 3; ++c) o[c] = blend(uint8_t(pale[c]), g[c], 0.28);
            o[3] = uint8_t(std::lround(255 * insideRounded(x, y, w, h, radius)));
        }
    // Each shadow pixel of a cell's mask, with the mask pixel under it.
    auto forEachPixelOf = [&](int cell, const auto& visit) {
        const Pixels& mask = from.pieces[size_t(cell)];
        const Origin at = pieceOrigin(from, cell);
        for (int y = std::max(0, at.y / 2); y < std::min(h, (at.y + mask.height) / 2); ++y)
            for (int x = std::max(0, at.x / 2); x < std::min(w, (at.x + mask.width) / 2); ++x)
                visit(mask, 2 * x - at.x, 2 * y - at.y, out.at(padX + x, padY + y), ghost.at(x, y));
    };
    for (size_t k = counts::piecesToFinish; k < order.size(); ++k)
        forEachPixelOf(order[k], [](const Pixels& mask, int mx, int my, uint8_t* o, const uint8_t* g) {
            if (maskAt(mask, mx, my) >= 128) std::copy_n(g, 3, o);
        });
    const int core = int(std::lround(boardlook::holeCoreWidth / 2)), rim = core + int(std::lround(boardlook::holeRimWidth));
    for (int k = 0; k < counts::piecesToFinish; ++k)
        forEachPixelOf(order[size_t(k)], [&](const Pixels& mask, int mx, int my, uint8_t* o, const uint8_t*) {
            const int d = edgeDistance(mask, mx, my, rim);
            if (d <= core) paint(o, boardlook::holeCore);
            else if (d <= rim) paint(o, boardlook::holeRim);
        });
    return out;
}

// The preview: the photo in a white rounded frame.
Pixels framed(const Pixels& board, int width, int height) {
    Pixels out(width, height);
    const int frame = std::max(2, int(std::lround(7.0 * width / 312)));
    const Pixels inner = scaled(board, width - 2 * frame, height - 2 * frame);
    const double outer = 18.0 * width / 312, innerRadius = 12.0 * width / 312;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* o = out.at(x, y);
            std::fill_n(o, 3, uint8_t(255));
            o[3] = uint8_t(std::lround(255 * insideRounded(x, y, width, height, outer)));
            const int ix = x - frame, iy = y - frame;
            if (ix < 0 || iy < 0 || ix >= inner.width || iy >= inner.height) continue;
            const double a = insideRounded(ix, iy, inner.width, inner.height, innerRadius);
            for (int c = 0; c < 3; ++c) o[c] = blend(255, inner.at(ix, iy)[c], a);
        }
    return out;
}

} // namespace

Origin pieceOrigin(const Borrowed& from, int cell) {
    const double cellW = double(from.boardWidth) / counts::boardColumns, cellH = double(from.boardHeight) / counts::boardRows;
    const Pixels& mask = from.pieces[size_t(cell)];
    const int column = cell % counts::boardColumns, row = cell / counts::boardColumns;
    return {int(std::lround(column * cellW - (mask.width - cellW) / 2)), int(std::lround(row * cellH - (mask.height - cellH) / 2))};
}

Pixels boardImage(const Pixels& photo, int width, int height) {
    const double wanted = double(width) / height;
    double w = photo.width, h = photo.height;
    if (w / h > wanted) w = h * wanted;
    else h = w / wanted;
    return resample(photo, (photo.width - w) / 2, (photo.height - h) / 2, w, h, width, height);
}

std::vector<int> cellOrder(const Pixels& board) {
    const int cellW = board.width / counts::boardColumns, cellH = board.height / counts::boardRows;
    std::vector<double> detail;
    for (int cell = 0; cell < counts::boardColumns * counts::boardRows; ++cell) {
        cells::PixelRect rect{board.rgba.data(), board.width * 4, cell % counts::boardColumns * cellW,
                              cell / counts::boardColumns * cellH, cellW, cellH, 0, 1, 2};
        detail.push_back(cells::detail(rect));
    }
    std::vector<int> order = cells::mostDetailed(detail, counts::piecesToFinish);
    for (int cell = 0; cell < int(detail.size()); ++cell)
        if (std::find(order.begin(), order.end(), cell) == order.end()) order.push_back(cell);
    return order;
}

std::vector<Cut> cutPhoto(const Pixels& board, const Borrowed& from, const std::vector<int>& order, int albumWidth, int albumHeight) {
    std::vector<Cut> out;
    for (size_t k = 0; k < order.size(); ++k) {
        const int cell = order[k];
        out.push_back({boardParts::piece(int(k)), piece(board, from.pieces[size_t(cell)], pieceOrigin(from, cell))});
    }
    out.push_back({"all", fullPicture(board)});
    out.push_back({"cien", shadow(board, from, order)});
    out.push_back({"preview", framed(board, from.previewWidth, from.previewHeight)});
    out.push_back({"album", framed(board, albumWidth, albumHeight)});
    return out;
}

} // namespace photocut
