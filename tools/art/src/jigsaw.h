// Jigsaw cuts: random rounded tabs and blanks between the board's cells, and the outline path of each piece.
// Paths are in board pixels (y down); one Cut is made per picture from its seed.
#pragma once
#include <cairo.h>
#include <vector>

namespace art {

struct Point { double x, y; };

class Cut {
public:
    explicit Cut(unsigned seed);
    // Appends the closed outline of the piece to the current path of cr (board pixel coordinates).
    void outline(cairo_t* cr, int piece) const;

private:
    // A cubic Bezier chain: start point followed by (control, control, end) triples.
    using Chain = std::vector<Point>;
    static Chain knobbedEdge(Point from, Point to, int side, double shift, double size);
    static void append(cairo_t* cr, const Chain& chain, bool reversed, bool first);
    Chain vertical_[4][2];    // between column c and c + 1, per row, top to bottom
    Chain horizontal_[5];     // between row 0 and row 1, per column, left to right
};

}  // namespace art
