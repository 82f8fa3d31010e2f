// Pattern build: columns outer, rows inner; each tile starts at the pattern object's place and is then
// put on the grid, tinted in the top row and moved under tileParent keeping its world position.
#include "decor/TiledBackground.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/world.h"

void TiledBackground::awake() {
    instance = &object();
    if (randomTileAtStart) pickRandomTile();
    else tile_ = circleTile;
    buildGrid();
}

void TiledBackground::renew() {
    std::vector<sj::SceneObject*> old = tileParent->children();
    for (sj::SceneObject* tile : old) destroy(*tile);
    pickRandomTile();
    buildGrid();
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

void TiledBackground::buildGrid() {
    std::optional<sj::Vec3> position = engine().world().templatePosition(tile_.name);
    if (!position) return;
    sj::Vec3 stored{position->x, position->y, 0};
    if (colours.empty()) log("TiledBackground has no colours: the top row stays untinted");
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            sj::SceneObject* clone = engine().world().cloneTemplate(tile_.name, object().position(), object().rotation());
            if (!clone) return;
            clone->setPosition({i + stored.x, stored.y - j, 0});
            if (j % 2 == 0) clone->setPosition({i + stored.x + 0.5f, stored.y - j, 0});
            if (j == 0 && clone->sprite() && !colours.empty()) clone->sprite()->color = colours[0];
            clone->setParent(&*tileParent, true);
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
