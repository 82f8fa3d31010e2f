// Reward and celebration art: the three stars, the finish animals and walkers, the ball and the end effects.
// Emoji come from the icon set; the stars and effects are drawn with cairo.
#include "artwork.h"

#include "drawnimage.h"

#include <cmath>

namespace art {

// ---- reward stars -------------------------------------------------------------------------------------------

namespace {

void glossyStar(cairo_t* cr, double c, double r, Rgb light, Rgb dark) {
    starPath(cr, c, c, r, r * 0.5, 5, 0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c - r, 0, c + r);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, r * 0.1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_arc(cr, c - r * 0.2, c - r * 0.2, r * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace

bool bakeStars(const IconSet& icons, const std::string& dir) {
    const int s = 128;
    bool ok = drawImage(dir + "/art/star", s, s, [&](cairo_t* cr) { glossyStar(cr, s / 2.0, s * 0.46, hex(0xfff176), hex(0xffb300)); });
    ok = drawImage(dir + "/art/starMelody", s, s, [&](cairo_t* cr) {
        glossyStar(cr, s / 2.0, s * 0.46, hex(0xffb3e0), hex(0xff4fa3));
        icons.drawCentred(cr, "musical-note", s / 2.0, s / 2.0 + 4, s * 0.42);
    }) && ok;
    // The puzzle star is drawn larger than the others (ppu 137.5 in the game scene for the same 1.16 units).
    return drawGrownImage(dir + "/art/starPuzel", s, s, {1.25, 1.25}, [&](cairo_t* cr) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(s / 2.0, s / 2.0, 0, s / 2.0, s / 2.0, s / 2.0);
        cairo_pattern_add_color_stop_rgba(halo, 0.5, 1, 1, 0.7, 0.9);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.6, 1, 0);
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
        glossyStar(cr, s / 2.0, s * 0.44, hex(0x9be7ff), hex(0x7c4dff));
        icons.drawCentred(cr, "puzzle-piece", s / 2.0, s / 2.0 + 4, s * 0.4);
    }) && ok;
}

// ---- animals, ball, walker -------------------------------------------------------------------------------------

bool bakeAnimals(const IconSet& icons, const std::string& dir) {
    // The finish animals walk to the left across the game screen, so all of them face left.
    struct Animal { const char* file; const char* icon; bool mirror; };
    const Animal list[] = {
        {"Monkey", "monkey", false}, {"Cat", "cat", true}, {"Dog2", "dog", true}, {"Crow2", "blackbird", true},
        {"Sheep", "ewe", false}};
    bool ok = true;
    for (const Animal& a : list) ok = iconImage(icons, dir + "/art/" + a.file, a.icon, 256, a.mirror) && ok;
    // The loading screen's walker goes to the right, the way the dog faces; frame 1 is lifted and tilted
    // for a bouncy step.
    for (int frame = 0; frame < 2; ++frame)
        ok = drawImage(dir + "/art/walker_" + std::to_string(frame), 256, 256, [&](cairo_t* cr) {
            cairo_translate(cr, 128, 128);
            cairo_rotate(cr, frame == 0 ? -0.05 : 0.07);
            icons.drawCentred(cr, "dog", 0, frame == 0 ? 6 : -6, 232);
        }) && ok;
    ok = iconImage(icons, dir + "/art/walker", "dog", 256) && ok;
    return drawImage(dir + "/art/ball", 128, 128, [&](cairo_t* cr) {
        const Rgb colours[] = {hex(0xff5252), hex(0xffffff), hex(0x448aff), hex(0xffffff), hex(0xffd740), hex(0xffffff)};
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, 64, 64);
            cairo_arc(cr, 64, 64, 60, i * M_PI / 3, (i + 1) * M_PI / 3);
            cairo_close_path(cr);
            setColour(cr, colours[i]);
            cairo_fill(cr);
        }
        cairo_arc(cr, 64, 64, 60, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.3, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, 46, 44, 12, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }) && ok;
}

// ---- effects --------------------------------------------------------------------------------------------------

namespace {

const Rgb kParty[] = {hex(0xff5252), hex(0xffd740), hex(0x69f0ae), hex(0x40c4ff), hex(0xe040fb), hex(0xff9100)};

// The calm finish's still glow: a soft light around the full picture, drawn behind it. The picture is 6 x 4.2
// units; at ppu 50 it covers 300 x 210 pixels here, and the light fades out over the margin around it.
bool stillGlow(const std::string& path) {
    const int pad = 36, w = 300, h = 210, rim = 8;
    if (!makeDirectories(std::filesystem::path(path).parent_path().string())) return false;
    Surface s = makeSurface(w + 2 * pad, h + 2 * pad);
    {
        Context cr = makeContext(s);
        roundedRect(cr.get(), pad - rim, pad - rim, w + 2 * rim, h + 2 * rim, 2 * rim);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_fill(cr.get());
    }
    blur(s, 10);
    return savePng(s, path + ".png");
}

}  // namespace

bool bakeEffects(const IconSet& icons, const std::string& dir) {
    // Particles of the three finish effects, white so the game tints them: confetti strips and dots, a
    // soft spark for fireworks and twinkles, a rocket's streak, one slice of a rainbow band, and a cloud;
    // and the still glow that stands in for them with calm motion.
    bool ok = drawImage(dir + "/art/fx_confetti_strip", 40, 20, [&](cairo_t* cr) {
        roundedRect(cr, 1, 1, 38, 18, 5);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    ok = drawImage(dir + "/art/fx_confetti_dot", 24, 24, [&](cairo_t* cr) {
        cairo_arc(cr, 12, 12, 11, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }) && ok;
    ok = drawImage(dir + "/art/fx_spark", 48, 48, [&](cairo_t* cr) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(24, 24, 0, 24, 24, 24);   // a full, bright halo
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        starPath(cr, 24, 24, 22, 6, 4, 0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }) && ok;
    ok = drawImage(dir + "/art/fx_rocket", 24, 72, [&](cairo_t* cr) {
        cairo_pattern_t* tail = cairo_pattern_create_linear(0, 0, 0, 72);
        cairo_pattern_add_color_stop_rgba(tail, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(tail, 1, 1, 1, 1, 0);
        cairo_move_to(cr, 12, 0);
        cairo_line_to(cr, 20, 12);
        cairo_line_to(cr, 14, 72);
        cairo_line_to(cr, 10, 72);
        cairo_line_to(cr, 4, 12);
        cairo_close_path(cr);
        cairo_set_source(cr, tail);
        cairo_fill(cr);
        cairo_pattern_destroy(tail);
    }) && ok;
    // Red outside, at the top. The slice's sides fade out, so the many overlapping slices of the arc blend into
    // one smooth band instead of showing each slice's corners.
    ok = drawImage(dir + "/art/fx_rainbow_band", 36, 120, [&](cairo_t* cr) {
        const Rgb bands[] = {hex(0xff5252), hex(0xff9100), hex(0xffd740), hex(0x69f0ae), hex(0x40c4ff), hex(0xb388ff)};
        cairo_push_group(cr);
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, 0, i * 20, 36, 20);
            setColour(cr, bands[i]);
            cairo_fill(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_pattern_t* sides = cairo_pattern_create_linear(0, 0, 36, 0);
        cairo_pattern_add_color_stop_rgba(sides, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(sides, 0.3, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(sides, 0.7, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(sides, 1, 0, 0, 0, 0);
        cairo_mask(cr, sides);
        cairo_pattern_destroy(sides);
    }) && ok;
    ok = iconImage(icons, dir + "/art/fx_cloud", "cloud", 160) && ok;
    ok = drawImage(dir + "/art/fx_ok", 256, 256, [&](cairo_t* cr) {  // sparkle at a placed piece
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4, r = i % 2 ? 70 : 100;
            setColour(cr, i % 2 ? hex(0xffffff) : hex(0xffe14d));
            starPath(cr, 128 + std::cos(a) * r, 128 + std::sin(a) * r, i % 2 ? 14 : 22, i % 2 ? 5 : 8, 4, 0);
            cairo_fill(cr);
        }
        icons.drawCentred(cr, "sparkles", 128, 128, 120);
    }) && ok;
    ok = stillGlow(dir + "/art/fx_glow") && ok;
    // A ring of stars, 4.27 units wide: designed at 256 pixels, drawn at ppu 135 (the game scene's sprite).
    return drawGrownImage(dir + "/art/fx_newimage", 256, 256, {2.25, 2.25}, [&](cairo_t* cr) {
        for (int i = 0; i < 10; ++i) {
            const double a = i * M_PI / 5;
            setColour(cr, kParty[i % 6]);
            starPath(cr, 128 + std::cos(a) * 96, 128 + std::sin(a) * 96, 20, 9, 5, a);
            cairo_fill(cr);
        }
        icons.drawCentred(cr, "glowing-star", 128, 128, 110);
    }) && ok;
}

}  // namespace art
