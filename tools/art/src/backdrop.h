// The backdrops behind the picture subjects, one per setting, and the small drawing helpers they share.
// Internal to the scene composer: scenery.cpp picks a backdrop and places the subject and props on it.
#pragma once
#include "canvas.h"
#include "icons.h"
#include "scenery.h"

#include <random>
#include <string>
#include <vector>

namespace art::scene {

struct Place {
    double width, height;
    std::mt19937& rng;
    bool sunLeft;  // the sun (if any) sits in this upper corner, the sky prop in the other
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }
    bool coin() { return pick(2) == 0; }
    template <class T> const T& choose(const std::vector<T>& v) { return v[pick(int(v.size()))]; }
};

// What a backdrop tells the composer: where the ground is and which props suit it.
struct Backdrop {
    double groundY;                      // the subject stands here (pixels from the top)
    std::vector<std::string> skyProps;   // drawn small in an upper corner
    std::vector<std::string> groundProps;
    bool shadow = true;                  // a soft shadow under the subject
    bool centred = false;                // the subject stands exactly in the middle (on a plate)
};

// Helpers. A vertical gradient over the whole picture; one of a few sky blues.
inline void fillAll(cairo_t* cr, Place& p, Rgb top, Rgb bottom) { fillVertical(cr, 0, 0, p.width, p.height, top, bottom); }
Rgb skyTop(Place& p);
void drawSunRays(cairo_t* cr, double cx, double cy, double radius);
void drawSkyDecor(cairo_t* cr, Place& p, const IconSet& icons);
void drawFence(cairo_t* cr, Place& p, double y, Rgb colour);
void drawFlowerDots(cairo_t* cr, Place& p, double fromY, int count);
void drawLeaf(cairo_t* cr, double x, double y, double length, double angle, Rgb colour);
void drawWaves(cairo_t* cr, Place& p, double y, Rgb top, Rgb bottom);
void drawHouses(cairo_t* cr, Place& p, double baseY);
void drawGingham(cairo_t* cr, Place& p, double top, Rgb colour);
void drawBarn(cairo_t* cr, double cx, double baseY, double size);

// Backdrops: each paints the whole picture and says where the subject stands and which props suit it.
Backdrop farm(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop garden(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop pond(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop savanna(cairo_t* cr, Place& p, const IconSet&);
Backdrop jungle(cairo_t* cr, Place& p, const IconSet&);
Backdrop forest(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop polar(cairo_t* cr, Place& p, const IconSet&);
Backdrop meadow(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop prehistoric(cairo_t* cr, Place& p, const IconSet&);
Backdrop fairy(cairo_t* cr, Place& p, const IconSet&);
Backdrop field(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop underwater(cairo_t* cr, Place& p, const IconSet&);
Backdrop ocean(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop road(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop rail(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop sky(cairo_t* cr, Place& p, const IconSet&);
Backdrop space(cairo_t* cr, Place& p, const IconSet&);
Backdrop kitchen(cairo_t* cr, Place& p);
Backdrop picnic(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop table(cairo_t* cr, Place& p, const IconSet& icons);
Backdrop playroom(cairo_t* cr, Place& p, const IconSet&);

}  // namespace art::scene
