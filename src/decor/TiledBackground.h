// The tiled background: copies of one small tile template in at least 16 columns and 8 rows (128), more
// on a screen shape the core grid does not cover, every other row shifted half a step, the core's top row
// tinted; renewed with a random tile on every picture change, and grown or shrunk when the view changes.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"

class TiledBackground : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static TiledBackground& current() { return currentOf<TiledBackground>(instance, "TiledBackground"); }
    static constexpr int columns = 16, rows = 8;
    static constexpr int mostBeyond = 64;   // tiles past the core grid on any side: a real screen needs a few

    void awake() override;
    void update() override;
    void renew();   // a new random tile for the whole pattern
    static void reflect(sj::ClassBuilder<TiledBackground>& reg);

    sj::ObjRef tileParent;                // the tiles hang under it
    sj::TemplateRef circleTile;           // the plain circles
    std::vector<sj::TemplateRef> tiles;   // the tile shapes a renewal picks from
    bool randomTileAtStart = false;       // false: the scene starts on the plain circles
    std::vector<sj::Color> colours;       // the first tints the top row

private:
    struct Span { int first = 0, last = -1; bool operator==(const Span&) const = default; };   // empty by default
    struct Tile { sj::ObjRef object; int column, row; };
    static bool inside(Span s, int k) { return k >= s.first && k <= s.last; }
    void pickRandomTile();
    void buildGrid();                                   // every cell of the spans
    void buildGrid(Span builtColumns, Span builtRows);  // the cells outside those already built
    void coverView();   // the columns and rows the camera's view needs, the core grid at least
    static int spanEnd(float reached, int core, int outward);
    sj::TemplateRef tile_;
    Span columnSpan_{0, columns - 1}, rowSpan_{0, rows - 1};
    std::vector<Tile> placed_;
    sj::Vec2 coveredTopLeft_, coveredBottomRight_;   // the view's corners in the world when last covered
};
