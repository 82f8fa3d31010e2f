// The game scene's layout of the board and its place slots: of two arrangements (slots beside the board,
// or below it) the one that stays largest in the play area is used, shrunk to fit it where the screen has
// less room and never grown past its own size, which is laid out for a 6.5-inch phone held sideways.
#pragma once
#include <vector>
#include "common/Current.h"
#include "common/PlayArea.h"
#include "platform/registry.h"

class BoardLayout : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static BoardLayout* find() { return instance ? instance->get<BoardLayout>() : nullptr; }

    // Where a board's pieces wait and how large they are at the arrangement's own size.
    struct Content {
        sj::Vec2 boardHalf;     // half the board with every piece at home, in its own units
        sj::Vec2 waitingHalf;   // half a waiting piece, in the same units
        int slotsInUse = 0;     // the first slots of the list that hold a piece
    };

    void awake() override;
    // Places the board (its position and scale) and the slots for the play area as it is now.
    void arrange(sj::SceneObject& board, const Content& content);
    // The play area differs from the one the last arrangement was made for.
    bool outOfDate() const;
    static void reflect(sj::ClassBuilder<BoardLayout>& reg);

    // The scene's data: the slots it moves, and per arrangement where the board and each slot lie at scale 1
    // (around any origin: the arrangement is centred in the play area). Both leave the lower left corner,
    // where the preview lies, free.
    std::vector<sj::ObjRef> slots;
    sj::Vec2 boardRoom;   // room around the board's cells for its soft shadow
    sj::Vec2 besideBoard;
    std::vector<sj::Vec2> besideSlots;
    sj::Vec2 belowBoard;
    std::vector<sj::Vec2> belowSlots;

private:
    struct Arrangement {
        sj::Vec2 board;
        const std::vector<sj::Vec2>* slots;
    };
    WorldBox extent(const Arrangement& a, const Content& content) const;
    WorldBox arrangedFor_;
};
