// The tiled background: 128 copies of one small tile template in 16 columns and 8 rows, every other row
// shifted half a step, the top row tinted; renewed with a random tile on every picture change.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"

class TiledBackground : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static TiledBackground& current() { return currentOf<TiledBackground>(instance, "TiledBackground"); }
    static constexpr int columns = 16, rows = 8;

    void awake() override;
    void renew();   // a new random tile for the whole pattern
    static void reflect(sj::ClassBuilder<TiledBackground>& reg);

    sj::ObjRef tileParent;                // the tiles hang under it
    sj::TemplateRef circleTile;           // the plain circles
    std::vector<sj::TemplateRef> tiles;   // the tile shapes a renewal picks from
    bool randomTileAtStart = false;       // false: the scene starts on the plain circles
    std::vector<sj::Color> colours;       // the first tints the top row

private:
    void pickRandomTile();
    void buildGrid();
    sj::TemplateRef tile_;
};
