// Drawing surfaces for the art bake: owned cairo surfaces, common shapes, blur and palette PNG output.
// Everything here is plain cairo; callers compose pictures out of these pieces.
#pragma once
#include <cairo.h>
#include <memory>
#include <string>

namespace art {

struct SurfaceDeleter { void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); } };
struct ContextDeleter { void operator()(cairo_t* c) const { cairo_destroy(c); } };
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

struct Rgb { double r, g, b; };

// The density of the surfaces this thread makes while the scope lives: a surface of w x h drawing units
// then holds w * density x h * density pixels and everything drawn on it is scaled to match, so one
// piece of drawing code bakes every density set.
class DensityScope {
public:
    explicit DensityScope(double density);
    ~DensityScope();
    DensityScope(const DensityScope&) = delete;
    DensityScope& operator=(const DensityScope&) = delete;
private:
    double previous_;
};

// A transparent ARGB surface of the given size in drawing units (pixels at density 1).
Surface makeSurface(int width, int height);
Context makeContext(const Surface& surface);
int widthOf(const Surface& s);    // in drawing units
int heightOf(const Surface& s);

Rgb hex(unsigned rgb);
Rgb mix(Rgb a, Rgb b, double t);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
// An ellipse centred on (cx, cy) with radii rx and ry, added to the current path.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A vertical two-colour gradient filling the rectangle.
void fillVertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// The same gradient inside a rounded rectangle.
void fillRoundedVertical(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top, Rgb bottom);

// Blurs the surface in place (three box passes, radius in drawing units) so shadows get soft edges.
void blur(const Surface& s, int radius);
// Mirrors the surface left to right into a new one.
Surface mirrored(const Surface& s);
// Scales the surface into a new one of the given size.
Surface scaled(const Surface& s, int width, int height);

// Writes the surface as a PNG; with quantise the colours are reduced to a palette, which keeps the data small.
// Returns false (after logging) when the file cannot be written.
bool savePng(const Surface& s, const std::string& path, bool quantise = true);

}  // namespace art
