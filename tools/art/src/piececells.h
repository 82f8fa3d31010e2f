// Which cell of the board each piece is: the five cells that hold the most of the picture become the pieces
// with targets, 0 to 4, so a child puts back the subject rather than the sky; the other five follow in cell order.
#pragma once
#include "board.h"
#include "canvas.h"

#include <array>

namespace art {

// The cell of each piece; cells count row by row from the top left, as board::column and board::row read them.
using PieceCells = std::array<int, board::kPieces>;

PieceCells pieceCells(const Surface& picture);

// How much of the picture a rectangle of the surface holds (drawing units), with the surface laid over a flat
// grey first so that a piece's transparent surroundings read the same for every piece.
double detailIn(const Surface& s, int x, int y, int width, int height);

// The cell whose home position is (x, y) in world units, as a template places its pieces; -1 off the board.
int cellAtHome(double x, double y);

}  // namespace art
