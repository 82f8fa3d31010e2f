// Drawing helpers shared by the backdrops: skies, suns, fences, flowers, leaves, waves, houses, cloths.
// Each takes the Place so its random choices follow the picture's seed.
#include "backdrop.h"

#include <array>
#include <cmath>

namespace art::scene {

// Paints recurring scene pieces straight onto the caller's cairo context, in pixels with y growing
// downward. Helpers that vary draw from p.rng, so an added or removed draw shifts the later
// choices in the same picture. drawSunRays, drawLeaf and drawBarn get only coordinates and sizes
// and make no random choice. Apart from drawLeaf, the helpers leave their colour and line settings
// on the context, so callers set their own before drawing again.
Rgb skyTop(Place& p) {
    static const std::vector<Rgb> tops = {hex(0x5fb8f5), hex(0x6ec6ff), hex(0x4aa8e8), hex(0x7fc4f0)};
    return p.choose(tops);
}

// Draws two discs, the pale halo first so the solid one covers its middle. A radius of 40 gives a
// halo reaching 60 from the centre.
void drawSunRays(cairo_t* cr, double cx, double cy, double radius) {
    setColour(cr, hex(0xffe066), 0.35);
    cairo_arc(cr, cx, cy, radius * 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, hex(0xffd23f));
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

void drawSkyDecor(cairo_t* cr, Place& p, const IconSet& icons) {
    const bool sunLeft = p.sunLeft;
    const double sunX = sunLeft ? p.width * 0.1 : p.width * 0.9;
    if (p.coin()) drawSunRays(cr, sunX, p.height * 0.16, p.height * 0.08);
    else icons.drawCentred(cr, "sun-with-face", sunX, p.height * 0.17, p.height * 0.24);
    // The cloud keeps to the side away from the sun: with the sun at 10% of the width, it lands
    // between 62% and 80%.
    drawCloud(cr, sunLeft ? p.width * p.uniform(0.62, 0.8) : p.width * p.uniform(0.2, 0.38),
              p.height * p.uniform(0.1, 0.2), p.height * p.uniform(0.12, 0.17));
    if (p.coin()) drawCloud(cr, p.width * 0.5 + p.uniform(-60, 60), p.height * 0.08, p.height * 0.09, 0.8);
}

// y is a reference line, not the foot: posts run from y - 46 to y + 12. Farm and garden paint
// their ground afterwards, starting at or near y, to bury the feet.
void drawFence(cairo_t* cr, Place& p, double y, Rgb colour) {
    setColour(cr, colour);
    cairo_set_line_width(cr, 7);
    for (double x = p.uniform(0, 30); x < p.width; x += 44) {
        roundedRect(cr, x, y - 46, 16, 58, 6);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, y - 34, p.width, 9);
    cairo_rectangle(cr, 0, y - 12, p.width, 9);
    cairo_fill(cr);
}

void drawFlowerDots(cairo_t* cr, Place& p, double fromY, int count) {
    static const std::vector<Rgb> petals = {hex(0xffffff), hex(0xffe14d), hex(0xff8fb1), hex(0xc9a0ff)};
    for (int i = 0; i < count; ++i) {
        const double x = p.uniform(0, p.width), y = p.uniform(fromY, p.height);
        setColour(cr, p.choose(petals));
        // Five petals sit 1.2566 radians (72 degrees) apart. Each is filled by itself, because
        // cairo would join arcs in one path with straight lines.
        for (int k = 0; k < 5; ++k) {
            cairo_arc(cr, x + 5 * std::cos(k * 1.2566), y + 5 * std::sin(k * 1.2566), 4, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        setColour(cr, hex(0xffb300));
        cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The base is at (x, y) and the tip lies length away along angle. With y downward, angle 0 points
// right and pi/2 hangs down. Save and restore keep the turned axes from later drawing.
void drawLeaf(cairo_t* cr, double x, double y, double length, double angle, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.35, length * 0.8, -length * 0.25, length, 0);
    cairo_curve_to(cr, length * 0.8, length * 0.25, length * 0.3, length * 0.35, 0, 0);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawWaves(cairo_t* cr, Place& p, double y, Rgb top, Rgb bottom) {
    cairo_move_to(cr, 0, y);
    // Each crest is one 60 px curve; control points 12 px up lift its peak 9 px above y. The last
    // curve may run past the right edge, so no gap is left there.
    for (double x = 0; x < p.width; x += 60) cairo_curve_to(cr, x + 15, y - 12, x + 45, y - 12, x + 60, y);
    cairo_line_to(cr, p.width, p.height);
    cairo_line_to(cr, 0, p.height);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, p.height);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the gradient, so this releases only the one made
    // here.
    cairo_pattern_destroy(g);
}

void drawHouses(cairo_t* cr, Place& p, double baseY) {
    static const std::vector<Rgb> walls = {hex(0xffd166), hex(0xef8fa6), hex(0x8fd3ff), hex(0xb6e388), hex(0xffffff)};
    // Steps of at least 110 px against walls of at most 95 leave 15 px or more between
    // neighbouring walls.
    for (double x = p.uniform(-30, 10); x < p.width; x += p.uniform(110, 150)) {
        const double w = p.uniform(70, 95), h = p.uniform(60, 110);
        setColour(cr, p.choose(walls));
        cairo_rectangle(cr, x, baseY - h, w, h);
        cairo_fill(cr);
        setColour(cr, hex(0xd9534f));
        cairo_move_to(cr, x - 8, baseY - h);
        cairo_line_to(cr, x + w / 2, baseY - h - 40);
        cairo_line_to(cr, x + w + 8, baseY - h);
        cairo_fill(cr);
        setColour(cr, hex(0x5aa9ff));
        roundedRect(cr, x + w * 0.3, baseY - h * 0.7, w * 0.4, h * 0.3, 4);
        cairo_fill(cr);
    }
}

void drawGingham(cairo_t* cr, Place& p, double top, Rgb colour) {
    setColour(cr, hex(0xffffff));
    cairo_rectangle(cr, 0, top, p.width, p.height - top);
    cairo_fill(cr);
    setColour(cr, colour, 0.45);
    // Both stripe directions go into one path and one fill, so crossings get the same tint as the
    // stripes. Two separate fills would darken them.
    for (double x = 0; x < p.width; x += 60) cairo_rectangle(cr, x, top, 30, p.height);
    for (double y = top; y < p.height; y += 60) cairo_rectangle(cr, 0, y, p.width, 30);
    cairo_fill(cr);
}

// A red barn with a white cross on its door, standing on baseY.
void drawBarn(cairo_t* cr, double cx, double baseY, double size) {
    const double w = size, h = size * 0.75, left = cx - w / 2;
    setColour(cr, hex(0xd84339));
    cairo_move_to(cr, left, baseY);
    cairo_line_to(cr, left, baseY - h);
    cairo_line_to(cr, cx, baseY - h - size * 0.4);
    cairo_line_to(cr, left + w, baseY - h);
    cairo_line_to(cr, left + w, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, hex(0x8d2a24));
    cairo_set_line_width(cr, size * 0.06);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The roof line overhangs each wall by 4% of size and is stroked after the walls, covering
    // their slanted top edge.
    cairo_move_to(cr, left - size * 0.04, baseY - h + size * 0.02);
    cairo_line_to(cr, cx, baseY - h - size * 0.42);
    cairo_line_to(cr, left + w + size * 0.04, baseY - h + size * 0.02);
    cairo_stroke(cr);
    const double dw = w * 0.42, dh = h * 0.62, dx = cx - dw / 2, dy = baseY - dh;
    setColour(cr, hex(0xffffff));
    cairo_set_line_width(cr, size * 0.05);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_move_to(cr, dx, dy);
    cairo_line_to(cr, dx + dw, baseY);
    cairo_move_to(cr, dx + dw, dy);
    cairo_line_to(cr, dx, baseY);
    cairo_stroke(cr);
}

}  // namespace art::scene
