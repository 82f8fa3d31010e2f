// Board geometry shared by the picture bake and the template writer: sizes in world units and pixels.
// The board is 5 columns and 2 rows of 216 x 378 pixel cells, centred on its object's origin. A cell is
// sized for a small finger on a 6.5-inch phone, where the game draws one unit as 8.46 mm: 14 mm wide at
// home and 9.3 mm waiting at the scattered scale (the game shrinks the board where a screen has less room).
#pragma once
#include "common/BoardLook.h"

namespace art::board {

constexpr int kColumns = 5, kRows = 2, kPieces = kColumns * kRows;
constexpr int kTargetPieces = 5;   // pieces 0 to 4 have targets (a picture chooses their cells); the others never go home
constexpr double kPpu = 130;
constexpr int kCellPixW = 216, kCellPixH = 378;
constexpr int kMarginPix = 72;         // room around a cell for tabs and the outline
constexpr int kPixW = kCellPixW * kColumns, kPixH = kCellPixH * kRows;
constexpr double kCellW = kCellPixW / kPpu, kCellH = kCellPixH / kPpu;  // 1.66 x 2.91 units
constexpr double kWidth = kCellW * kColumns, kHeight = kCellH * kRows;
constexpr double kMargin = kMarginPix / kPpu;
constexpr double kKnobPix = kCellPixW / 1.2;   // the unit of a knob's shape: 1.2 of it make a cell's width
constexpr int kPiecePixW = kCellPixW + 2 * kMarginPix, kPiecePixH = kCellPixH + 2 * kMarginPix;
constexpr double kCorner = boardlook::cornerShareOfHeight * kPixH;   // rounded board corners, pixels

constexpr int column(int piece) { return piece % kColumns; }
constexpr int row(int piece) { return piece / kColumns; }  // row 0 is the top row
// Home position of a piece's centre in world units (y up).
constexpr double homeX(int piece) { return -kWidth / 2 + kCellW * (column(piece) + 0.5); }
constexpr double homeY(int piece) { return kHeight / 2 - kCellH * (row(piece) + 0.5); }

// The shadow outline is baked at half density: it is soft, so fewer pixels do.
constexpr double kShadowPpu = kPpu / 2;
constexpr int kShadowPad = 12;

}  // namespace art::board
