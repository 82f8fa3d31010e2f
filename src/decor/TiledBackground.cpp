// Pattern build: columns outer, rows inner; each tile starts at the pattern object's place and is then
// put on the grid, tinted in the core's top row and moved under tileParent keeping its world position.
// Column i, row j sits at the template's place plus (i, -j), every even row half a step to the right.
#include "decor/TiledBackground.h"
#include <algorithm>
#include <cmath>
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/view.h"
#include "platform/world.h"

void TiledBackground::awake() {
    instance = &object();
    if (randomTileAtStart) pickRandomTile();
    else tile_ = circleTile;
    coverView();
    buildGrid();
}

// A window of another shape, or the camera's fit to it, may see past the grid: the tiles outside the new
// spans go and the missing ones are added, so the pattern's template and images stay in use throughout.
void TiledBackground::update() {
    sj::View& view = engine().view();
    if (view.screenToWorld({0, 0}) == coveredTopLeft_ && view.screenToWorld(view.screenSize()) == coveredBottomRight_) return;
    Span columnsBefore = columnSpan_, rowsBefore = rowSpan_;
    coverView();
    if (columnSpan_ == columnsBefore && rowSpan_ == rowsBefore) return;
    std::vector<Tile> kept;
    for (const Tile& t : placed_) {
        if (inside(columnSpan_, t.column) && inside(rowSpan_, t.row)) kept.push_back(t);
        else if (sj::SceneObject* o = t.object.get()) destroy(*o);
    }
    placed_ = std::move(kept);
    buildGrid(columnsBefore, rowsBefore);
}

void TiledBackground::renew() {
    std::vector<sj::SceneObject*> old = tileParent->children();
    for (sj::SceneObject* tile : old) destroy(*tile);
    placed_.clear();
    pickRandomTile();
    buildGrid();
}

// The outermost tiles' places come within one step of each edge of the view, as the core grid does on the
// 16:9 screen it was laid out for (its bottom row half a step short of the edge, its top half a step past).
// The leftmost places are the plain rows', the rightmost the shifted rows'.
void TiledBackground::coverView() {
    sj::View& view = engine().view();
    coveredTopLeft_ = view.screenToWorld({0, 0});
    coveredBottomRight_ = view.screenToWorld(view.screenSize());
    std::optional<sj::Vec3> position = engine().world().templatePosition(tile_.name);
    if (!position) return;
    constexpr float slack = 0.01f;
    sj::Vec2 from = {coveredTopLeft_.x - position->x, position->y - coveredTopLeft_.y};
    sj::Vec2 to = {coveredBottomRight_.x - position->x, position->y - coveredBottomRight_.y};
    columnSpan_ = {spanEnd(std::floor(from.x + 1 + slack), 0, -1), spanEnd(std::ceil(to.x - 1.5f - slack), columns - 1, 1)};
    rowSpan_ = {spanEnd(std::floor(from.y + 1 + slack), 0, -1), spanEnd(std::ceil(to.y - 1 - slack), rows - 1, 1)};
}

// One end of a span: the cell the view reaches, at least the core grid's end `core` and at most mostBeyond
// tiles past it in the direction `outward` (-1 or 1). A camera of absurd or non-finite size keeps the core.
int TiledBackground::spanEnd(float reached, int core, int outward) {
    if (!std::isfinite(reached)) return core;
    const float furthest = static_cast<float>(core + outward * mostBeyond);
    return static_cast<int>(outward < 0 ? std::clamp(reached, furthest, float(core)) : std::clamp(reached, float(core), furthest));
}

// A random tile of `tiles`; a scene without any keeps the plain circles.
void TiledBackground::pickRandomTile() {
    if (tiles.empty()) {
        log("TiledBackground has no tiles: using the circles");
        tile_ = circleTile;
        return;
    }
    tile_ = tiles[static_cast<size_t>(engine().random().range(0, static_cast<int>(tiles.size()) - 1))];
}

void TiledBackground::buildGrid() { buildGrid(Span{}, Span{}); }

// Every cell of the current spans gets a tile, apart from those within `builtColumns` x `builtRows`.
void TiledBackground::buildGrid(Span builtColumns, Span builtRows) {
    std::optional<sj::Vec3> position = engine().world().templatePosition(tile_.name);
    if (!position) return;
    sj::Vec3 stored{position->x, position->y, 0};
    if (colours.empty()) log("TiledBackground has no colours: the top row stays untinted");
    for (int i = columnSpan_.first; i <= columnSpan_.last; ++i) {
        for (int j = rowSpan_.first; j <= rowSpan_.last; ++j) {
            if (inside(builtColumns, i) && inside(builtRows, j)) continue;
            sj::SceneObject* clone = engine().world().cloneTemplate(tile_.name, object().position(), object().rotation());
            if (!clone) return;
            clone->setPosition({i + stored.x, stored.y - j, 0});
            if (j % 2 == 0) clone->setPosition({i + stored.x + 0.5f, stored.y - j, 0});
            if (j == 0 && clone->sprite() && !colours.empty()) clone->sprite()->color = colours[0];
            clone->setParent(&*tileParent, true);
            placed_.push_back({clone, i, j});
        }
    }
}

void TiledBackground::reflect(sj::ClassBuilder<TiledBackground>& reg) {
    reg.field("tileParent", &TiledBackground::tileParent)
        .field("circleTile", &TiledBackground::circleTile)
        .field("tiles", &TiledBackground::tiles)
        .field("colours", &TiledBackground::colours)
        .field("randomTileAtStart", &TiledBackground::randomTileAtStart);
}

SJ_REGISTER(TiledBackground)
