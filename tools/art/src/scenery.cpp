// Composed picture scenes: a background that suits the subject, the big subject and a few small props.
// Each setting paints its own backdrop and names the props that fit it; the seed varies colours and places.
#include "scenery.h"

#include "backdrop.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace art {

namespace {

using namespace scene;

// There is no default case, so a compiler can warn when a new setting is not listed here.
Backdrop paintBackdrop(cairo_t* cr, Place& p, const IconSet& icons, Setting setting) {
    switch (setting) {
        case Setting::Farm: return farm(cr, p, icons);
        case Setting::Garden: return garden(cr, p, icons);
        case Setting::Pond: return pond(cr, p, icons);
        case Setting::Savanna: return savanna(cr, p, icons);
        case Setting::Jungle: return jungle(cr, p, icons);
        case Setting::Forest: return forest(cr, p, icons);
        case Setting::Polar: return polar(cr, p, icons);
        case Setting::Meadow: return meadow(cr, p, icons);
        case Setting::Underwater: return underwater(cr, p, icons);
        case Setting::Ocean: return ocean(cr, p, icons);
        case Setting::Prehistoric: return prehistoric(cr, p, icons);
        case Setting::Fairy: return fairy(cr, p, icons);
        case Setting::Road: return road(cr, p, icons);
        case Setting::Rail: return rail(cr, p, icons);
        case Setting::Field: return field(cr, p, icons);
        case Setting::Sky: return sky(cr, p, icons);
        case Setting::Space: return space(cr, p, icons);
        case Setting::Table: return table(cr, p, icons);
        case Setting::Playroom: return playroom(cr, p, icons);
    }
    // Reached only by a value that matches no case.
    return {p.height * 0.9, {}, {}};
}

// Draws a unit circle through a scale, so the round gradient becomes a flat ellipse: width 180
// gives radii of 90 and 20. The scale must be set before the pattern and arc are used.
void drawGroundShadow(cairo_t* cr, double cx, double cy, double width) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, width / 2, width / 9);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A prop name that differs from the subject, so a picture never shows its subject twice.
std::string propFor(Place& p, const std::vector<std::string>& names, const std::string& subject) {
    // The limit of six ends the search when the list holds nothing but the subject's own name.
    for (int tries = 0; tries < 6 && !names.empty(); ++tries) {
        const std::string& n = p.choose(names);
        if (n != subject) return n;
    }
    // Also the answer for an empty list.
    return "sparkles";
}

}  // namespace

// Each puff and the bar end at cy + 0.32 * size: 0.06 + 0.26 at the sides, -0.04 + 0.36 in the
// middle, 0.02 + 0.3 for the bar. The bar also spans the puffs' full width, from -0.61 to 0.64, so
// a change to one number needs the others adjusted.
void drawCloud(cairo_t* cr, double cx, double cy, double size, double alpha) {
    setColour(cr, hex(0xffffff), alpha);
    cairo_new_path(cr);
    // three puffs whose bottoms sit on one flat base
    cairo_arc(cr, cx - size * 0.35, cy + size * 0.06, size * 0.26, 0, 2 * M_PI);
    // Without a new sub-path, cairo would join the end of one arc to the start of the next with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - size * 0.04, size * 0.36, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + size * 0.38, cy + size * 0.06, size * 0.26, 0, 2 * M_PI);
    roundedRect(cr, cx - size * 0.61, cy + size * 0.02, size * 1.25, size * 0.3, size * 0.15);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // One fill for all the shapes keeps alpha even where they overlap; separate fills would show
    // the overlaps as denser patches.
    cairo_fill(cr);
}

// The sine is mapped to 0..1, so the ridge stays between baseY - amplitude and baseY: 300 and 40
// give 260 to 300. It takes its phase and its 1.2 to 2.4 waves from the caller's rng, which moves
// on for whatever is drawn next.
void drawHills(cairo_t* cr, std::mt19937& rng, double width, double height, double baseY, double amplitude,
               Rgb colour) {
    std::uniform_real_distribution<double> phase(0, 2 * M_PI), bumps(1.2, 2.4);
    const double a = phase(rng), k = bumps(rng);
    // Starting and ending on the bottom edge makes the fill reach from the ridge down to height.
    cairo_move_to(cr, 0, height);
    for (double x = 0; x <= width; x += 8)
        cairo_line_to(cr, x, baseY - amplitude * (0.5 + 0.5 * std::sin(a + k * 2 * M_PI * x / width)));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

// Paints back to front: backdrop, sky prop, shadow, subject, ground prop. The backdrop must come
// first, both to lie behind the rest and because it returns the ground line and props used below.
void drawScene(cairo_t* cr, const IconSet& icons, const Subject& subject, unsigned seed, double width,
               double height) {
    std::mt19937 rng(seed * 7919u + 13);
    Place p{width, height, rng, std::uniform_int_distribution<int>(0, 1)(rng) == 0};
    cairo_save(cr);
    const Backdrop backdrop = paintBackdrop(cr, p, icons, subject.setting);

    // The sky prop goes opposite the sun and the ground prop on the sun's side. With sunLeft true
    // they sit at 0.9 and 0.1 of the width.
    const bool skyLeft = !p.sunLeft;
    const double propSize = height * 0.22;
    icons.drawCentred(cr, propFor(p, backdrop.skyProps, subject.icon), skyLeft ? width * 0.1 : width * 0.9,
                      height * 0.17, propSize);

    const double size = height * 0.86;
    const double cx = width / 2 + (backdrop.centred ? 0 : p.uniform(-50, 50));
    // The centre is 0.46 of the size above the ground, not half, so the icon's square dips 0.04 of
    // its size below the line. With height 1000 and groundY 900, size is 860, cy is 504.4 and the
    // square ends at 934.4.
    const double cy = backdrop.groundY - size * 0.46;
    // Drawn before the subject, which then covers the part of the shadow behind it.
    if (backdrop.shadow) drawGroundShadow(cr, cx, backdrop.groundY - size * 0.05, size * 0.8);
    icons.drawCentred(cr, subject.icon, cx, cy, size, p.coin());

    // Drawn last, so it lies in front of the subject where the two overlap.
    icons.drawCentred(cr, propFor(p, backdrop.groundProps, subject.icon), skyLeft ? width * 0.9 : width * 0.1,
                      height * 0.82, propSize * 1.05);
    cairo_restore(cr);
}

}  // namespace art
