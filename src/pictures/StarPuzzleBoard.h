// The star-puzzle board: 80 cells in 8 rows of 10, each showing its piece once won and the locked
// look otherwise; built anew every time the star-puzzle screen opens.
#pragma once
#include <vector>
#include "platform/registry.h"

class StarPuzzleBoard : public sj::Component {
public:
    static constexpr float columnsPerUnit = 1.09f, rowsPerUnit = 1.3f;   // cell spacing: 1/1.09 by 1/1.3

    void start() override;
    static void reflect(sj::ClassBuilder<StarPuzzleBoard>& reg);

    sj::ObjRef cell;                        // the cell every other is copied from
    std::vector<sj::SpriteRef> pieceImages; // the picture of each won piece
    sj::SpriteRef lockedCell;

private:
    const sj::SpriteRef& cellLook(int piece) const;
};
