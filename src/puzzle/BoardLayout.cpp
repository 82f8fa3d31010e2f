// The board's layout: each arrangement's extent (the board and the slots in use), the scale at
// which it fits the play area, and the moves that put everything where the chosen one says.
#include "puzzle/BoardLayout.h"
#include <algorithm>
#include <string>
#include "platform/engine.h"

namespace {
// World units kept free inside the play area: along every edge, so nothing rests on it, and more under the
// banner strip.
constexpr float edgeRoom = 0.03f, bannerRoom = 0.12f;

WorldBox around(sj::Vec2 centre, sj::Vec2 half) { return {centre - half, centre + half}; }

WorldBox unite(const WorldBox& a, const WorldBox& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

sj::Vec2 sizeOf(const WorldBox& b) { return b.max - b.min; }
sj::Vec2 centreOf(const WorldBox& b) { return (b.min + b.max) * 0.5f; }

// The largest scale, up to the arrangement's own, at which a box of `size` fits into `area`.
float fitScale(sj::Vec2 size, const WorldBox& area) {
    sj::Vec2 room = sizeOf(area);
    return std::min({1.0f, size.x > 0 ? room.x / size.x : 1.0f, size.y > 0 ? room.y / size.y : 1.0f});
}

bool sameBox(const WorldBox& a, const WorldBox& b) { return a.min == b.min && a.max == b.max; }
} // namespace

void BoardLayout::awake() {
    instance = &object();
    for (const std::vector<sj::Vec2>* list : {&besideSlots, &belowSlots}) {
        if (list->size() >= slots.size()) continue;
        log("BoardLayout on " + object().name() + " has " + std::to_string(list->size()) + " positions for " +
            std::to_string(slots.size()) + " slots: the slots stay where the scene puts them");
        slots.clear();
        return;
    }
}

WorldBox BoardLayout::extent(const Arrangement& a, const Content& content) const {
    WorldBox box = around(a.board, content.boardHalf + boardRoom);
    int used = std::min(content.slotsInUse, static_cast<int>(a.slots->size()));
    for (int i = 0; i < used; ++i) box = unite(box, around((*a.slots)[static_cast<size_t>(i)], content.waitingHalf));
    return box;
}

void BoardLayout::arrange(sj::SceneObject& board, const Content& content) {
    arrangedFor_ = playArea(engine());
    if (slots.empty()) return;
    const WorldBox area{arrangedFor_.min + sj::Vec2{edgeRoom, edgeRoom}, arrangedFor_.max - sj::Vec2{edgeRoom, edgeRoom + bannerRoom}};
    const Arrangement beside{besideBoard, &besideSlots}, below{belowBoard, &belowSlots};
    WorldBox besideBox = extent(beside, content), belowBox = extent(below, content);
    float besideScale = fitScale(sizeOf(besideBox), area), belowScale = fitScale(sizeOf(belowBox), area);
    bool useBeside = besideScale >= belowScale;
    const Arrangement& chosen = useBeside ? beside : below;
    WorldBox box = useBeside ? besideBox : belowBox;
    float scale = useBeside ? besideScale : belowScale;
    sj::Vec2 from = centreOf(box), to = centreOf(area);
    auto place = [&](sj::SceneObject& o, sj::Vec2 p) {
        sj::Vec2 at = to + (p - from) * scale;
        o.setPosition({at.x, at.y, o.position().z});
    };
    place(board, chosen.board);
    board.setLocalScale(sj::Vec3{scale, scale, 1});
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) place(*slots[i], (*chosen.slots)[i]);
}

bool BoardLayout::outOfDate() const { return !sameBox(playArea(engine()), arrangedFor_); }

void BoardLayout::reflect(sj::ClassBuilder<BoardLayout>& reg) {
    reg.field("slots", &BoardLayout::slots).field("boardRoom", &BoardLayout::boardRoom)
        .field("besideBoard", &BoardLayout::besideBoard).field("besideSlots", &BoardLayout::besideSlots)
        .field("belowBoard", &BoardLayout::belowBoard).field("belowSlots", &BoardLayout::belowSlots);
}

SJ_REGISTER(BoardLayout)
