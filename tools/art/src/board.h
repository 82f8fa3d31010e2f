// Board geometry shared by the picture bake and the template writer: sizes in world units and pixels.
// The board is 6.0 x 4.2 units, cut into 5 columns and 2 rows, centred on its object's origin.
#pragma once

namespace art::board {

constexpr int kColumns = 5, kRows = 2, kPieces = kColumns * kRows;
constexpr int kTargetPieces = 5;   // pieces 0 to 4 have targets (a picture chooses their cells); the others never go home
constexpr double kWidth = 6.0, kHeight = 4.2;
constexpr double kCellW = kWidth / kColumns, kCellH = kHeight / kRows;  // 1.2 x 2.1
constexpr double kPpu = 130;           // 1.2 and 2.1 units are whole pixel counts at this density
constexpr double kMargin = 0.4;        // room around a cell for tabs and the outline
constexpr int kPixW = 780, kPixH = 546;
constexpr int kCellPixW = 156, kCellPixH = 273;
constexpr int kMarginPix = 52;
constexpr int kPiecePixW = kCellPixW + 2 * kMarginPix, kPiecePixH = kCellPixH + 2 * kMarginPix;
constexpr double kCorner = 22;         // rounded board corners, pixels

constexpr int column(int piece) { return piece % kColumns; }
constexpr int row(int piece) { return piece / kColumns; }  // row 0 is the top row
// Home position of a piece's centre in world units (y up).
constexpr double homeX(int piece) { return -kWidth / 2 + kCellW * (column(piece) + 0.5); }
constexpr double homeY(int piece) { return kHeight / 2 - kCellH * (row(piece) + 0.5); }

// The shadow outline is baked at half density: it is soft, so fewer pixels do.
constexpr double kShadowPpu = kPpu / 2;
constexpr int kShadowPad = 12;

}  // namespace art::board
