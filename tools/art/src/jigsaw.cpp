// Jigsaw cuts: random rounded tabs and blanks between the board's cells, and the outline path of each piece.
// Each inner edge carries one knob: a narrow neck and a round head, pointing to one side at random.
#include "jigsaw.h"

#include "board.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

namespace art {

namespace {

// The knob in edge units (one unit = one pixel), centred at u = 0, pointing towards +v.
struct KnobPoint { double u, v; };
// The first point is where the neck starts; each later row is one cubic segment (control, control,
// end), six in all. Rows mirror each other about u = 0, so the knob keeps its shape when a chain
// is walked backwards. Points must be added in threes, or the curves after them slip out of step.
constexpr KnobPoint kKnob[] = {
    {-0.150, 0.000},
    {-0.090, 0.000}, {-0.050, 0.020}, {-0.055, 0.050},
    {-0.060, 0.080}, {-0.100, 0.110}, {-0.100, 0.160},
    {-0.100, 0.215}, {-0.055, 0.255}, {0.000, 0.255},
    {0.055, 0.255}, {0.100, 0.215}, {0.100, 0.160},
    {0.100, 0.110}, {0.060, 0.080}, {0.055, 0.050},
    {0.050, 0.020}, {0.090, 0.000}, {0.150, 0.000},
};
constexpr double kKnobUnit = board::kKnobPix;  // the knob grows with the cell

}  // namespace

// Builds 25 points: the start, a straight run, the six knob curves and another straight run, eight
// cubics in all. The straight runs are stored as cubics too, so append can draw or reverse a chain
// without special cases.
Cut::Chain Cut::knobbedEdge(Point from, Point to, int side, double shift, double size) {
    const Point along{to.x - from.x, to.y - from.y};
    const double length = std::hypot(along.x, along.y);
    // from and to must differ, as a zero length would divide by zero.
    const Point u{along.x / length, along.y / length};
    // side must be 1 or -1. With y down, side 1 points the knob left on an edge running down and
    // down on an edge running right.
    const Point v{-u.y * side, u.x * side};
    const double centre = length / 2 + shift;
    auto at = [&](double du, double dv) {
        return Point{from.x + u.x * du + v.x * dv, from.y + u.y * du + v.y * dv};
    };
    Chain chain{from};
    const double s = kKnobUnit * size;
    const Point neckStart = at(centre + kKnob[0].u * s, 0);
    chain.insert(chain.end(), {from, neckStart, neckStart});
    for (size_t i = 1; i < std::size(kKnob); ++i) chain.push_back(at(centre + kKnob[i].u * s, kKnob[i].v * s));
    // The braces copy the last point before the insert starts, so growing the vector cannot
    // disturb it.
    chain.insert(chain.end(), {chain.back(), to, to});
    return chain;
}

// All draws come from one generator in sequence, so adding a draw or swapping the loops changes
// the cuts that follow.
Cut::Cut(unsigned seed) {
    std::mt19937 rng(seed * 2654435761u + 17);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_real_distribution<double> shift(-0.1, 0.1), size(1.25, 1.4);
    using namespace board;
    for (int c = 0; c < kColumns - 1; ++c)
        for (int r = 0; r < kRows; ++r) {
            const Point top{double(kCellPixW * (c + 1)), double(kCellPixH * r)};
            const Point bottom{top.x, top.y + kCellPixH};
            // The shift reaches 0.2 of kKnobPix either way and the knob's half width at most 0.15
            // * 1.4 = 0.21, so the knob stays within 0.41 of kKnobPix from the edge's middle.
            vertical_[c][r] = knobbedEdge(top, bottom, coin(rng) ? 1 : -1, shift(rng) * kKnobPix * 2, size(rng));
        }
    for (int c = 0; c < kColumns; ++c) {
        const Point left{double(kCellPixW * c), double(kCellPixH)};
        const Point right{left.x + kCellPixW, left.y};
        horizontal_[c] = knobbedEdge(left, right, coin(rng) ? 1 : -1, shift(rng) * kKnobPix, size(rng));
    }
}

// Neighbouring pieces draw the same stored chain, one forwards and one reversed, so a tab fits its
// blank exactly. Reversing the points still leaves a valid chain, since each segment's two
// controls swap along with its ends.
void Cut::append(cairo_t* cr, const Chain& chain, bool reversed, bool first) {
    Chain points = chain;
    if (reversed) std::reverse(points.begin(), points.end());
    if (first) cairo_move_to(cr, points[0].x, points[0].y);
    else cairo_line_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        cairo_curve_to(cr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                       points[i + 2].y);
}

// Outer edges are straight; where two meet at a board corner the outline follows the picture's rounded corner.
void Cut::outline(cairo_t* cr, int piece) const {
    using namespace board;
    // The outline runs clockwise on screen: top, right, bottom, left. Chains are stored left to
    // right and top to bottom, so the bottom and left ones are reversed.
    const int c = column(piece), r = row(piece);
    const double x0 = kCellPixW * c, y0 = kCellPixH * r, x1 = x0 + kCellPixW, y1 = y0 + kCellPixH;
    const bool left = c == 0, right = c == kColumns - 1, top = r == 0, bottom = r == kRows - 1;
    const double tl = left && top ? kCorner : 0, tr = right && top ? kCorner : 0;
    const double br = right && bottom ? kCorner : 0, bl = left && bottom ? kCorner : 0;
    // The path already in cr is kept, which lets a caller gather several pieces before one clip or
    // stroke.
    cairo_new_sub_path(cr);
    if (top) {
        cairo_move_to(cr, x0 + tl, y0);
        cairo_line_to(cr, x1 - tr, y0);
    } else {
        append(cr, horizontal_[c], false, true);
    }
    if (tr > 0) cairo_arc(cr, x1 - tr, y0 + tr, tr, -M_PI / 2, 0);
    if (right) cairo_line_to(cr, x1, y1 - br);
    else append(cr, vertical_[c][r], false, false);
    if (br > 0) cairo_arc(cr, x1 - br, y1 - br, br, 0, M_PI / 2);
    if (bottom) cairo_line_to(cr, x0 + bl, y1);
    else append(cr, horizontal_[c], true, false);
    if (bl > 0) cairo_arc(cr, x0 + bl, y1 - bl, bl, M_PI / 2, M_PI);
    if (left) cairo_line_to(cr, x0, y0 + tl);
    else append(cr, vertical_[c - 1][r], true, false);
    if (tl > 0) cairo_arc(cr, x0 + tl, y0 + tl, tl, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

}  // namespace art
