// Composed picture scenes: a background that suits the subject, the big subject and a few small props.
// Each setting paints its own backdrop and names the props that fit it; the seed varies colours and places.
#include "scenery.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace art {

namespace {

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
};

void fillAll(cairo_t* cr, Place& p, Rgb top, Rgb bottom) { fillVertical(cr, 0, 0, p.width, p.height, top, bottom); }

Rgb skyTop(Place& p) {
    static const std::vector<Rgb> tops = {hex(0x5fb8f5), hex(0x6ec6ff), hex(0x4aa8e8), hex(0x7fc4f0)};
    return p.choose(tops);
}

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
    drawCloud(cr, sunLeft ? p.width * p.uniform(0.62, 0.8) : p.width * p.uniform(0.2, 0.38),
              p.height * p.uniform(0.1, 0.2), p.height * p.uniform(0.12, 0.17));
    if (p.coin()) drawCloud(cr, p.width * 0.5 + p.uniform(-60, 60), p.height * 0.08, p.height * 0.09, 0.8);
}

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
        for (int k = 0; k < 5; ++k) {
            cairo_arc(cr, x + 5 * std::cos(k * 1.2566), y + 5 * std::sin(k * 1.2566), 4, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        setColour(cr, hex(0xffb300));
        cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

Backdrop farm(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xd8f1ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.55, 40, hex(0x8fd16a));
    drawFence(cr, p, p.height * 0.68, p.coin() ? hex(0xffffff) : hex(0xc98b4e));
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.7, 18, hex(0x5fbf3f));
    drawFlowerDots(cr, p, p.height * 0.75, 14);
    return {p.height * 0.92, {"butterfly", "dove", "bird"}, {"blossom", "sunflower", "seedling", "tulip"}};
}

Backdrop garden(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe6f7ff));
    drawSkyDecor(cr, p, icons);
    setColour(cr, hex(0x3e9e4a));
    for (double x = -20; x < p.width + 40; x += 70) {
        cairo_arc(cr, x, p.height * 0.56, 48 + p.uniform(-8, 10), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, p.height * 0.56, p.width, p.height);
    cairo_fill(cr);
    drawFence(cr, p, p.height * 0.72, hex(0xffffff));
    fillVertical(cr, 0, p.height * 0.72, p.width, p.height * 0.28, hex(0x7ed957), hex(0x55b83a));
    drawFlowerDots(cr, p, p.height * 0.76, 10);
    return {p.height * 0.94, {"butterfly", "honeybee", "bird"}, {"tulip", "rose", "hibiscus", "cherry-blossom", "sunflower"}};
}

Backdrop pond(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xdff4ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.5, 30, hex(0x86cf68));
    setColour(cr, hex(0x6cc24a));
    cairo_rectangle(cr, 0, p.height * 0.58, p.width, p.height);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, p.width * 0.5, p.height * 0.83);
    cairo_scale(cr, p.width * 0.55, p.height * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, hex(0x3fa9e0));
    cairo_fill(cr);
    setColour(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double x = p.uniform(p.width * 0.15, p.width * 0.75), y = p.uniform(p.height * 0.75, p.height * 0.93);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 50, y);
        cairo_stroke(cr);
    }
    return {p.height * 0.9, {"dove", "butterfly", "rainbow"}, {"lotus", "herb", "seedling"}, false};
}

Backdrop savanna(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, p.coin() ? hex(0xffc866) : hex(0x8fd0f5), hex(0xfff1c4));
    drawSunRays(cr, p.sunLeft ? p.width * 0.15 : p.width * 0.85, p.height * 0.22, p.height * 0.11);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.6, 22, hex(0xe8b04d));
    setColour(cr, hex(0x7a4a22));
    const double treeX = p.coin() ? p.width * 0.1 : p.width * 0.9;
    cairo_rectangle(cr, treeX - 6, p.height * 0.38, 12, p.height * 0.24);
    cairo_fill(cr);
    setColour(cr, hex(0x4c8a2f));
    cairo_save(cr);
    cairo_translate(cr, treeX, p.height * 0.37);
    cairo_scale(cr, 90, 26);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    fillVertical(cr, 0, p.height * 0.66, p.width, p.height * 0.34, hex(0xf2c560), hex(0xd9a441));
    return {p.height * 0.93, {"eagle", "bird"}, {"cactus", "rock", "herb"}};
}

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

Backdrop jungle(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0x9be07a), hex(0x4f9e45));
    static const std::vector<Rgb> greens = {hex(0x2f7d32), hex(0x388e3c), hex(0x1b5e20), hex(0x43a047)};
    for (int i = 0; i < 16; ++i) {
        const bool left = i % 2 == 0;
        drawLeaf(cr, left ? 0 : p.width, p.uniform(-20, p.height * 0.8), p.uniform(120, 200),
                 left ? p.uniform(-0.6, 0.6) : M_PI + p.uniform(-0.6, 0.6), p.choose(greens));
    }
    for (int i = 0; i < 6; ++i) drawLeaf(cr, p.uniform(0, p.width), 0, p.uniform(80, 140), p.uniform(1.0, 2.1), p.choose(greens));
    fillVertical(cr, 0, p.height * 0.8, p.width, p.height * 0.2, hex(0x6d4c2f), hex(0x5a3d24));
    return {p.height * 0.95, {"hibiscus", "butterfly"}, {"herb", "palm-tree", "hibiscus"}};
}

Backdrop forest(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, hex(0x9ed8f0), hex(0xe9f8ee));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.5, 35, hex(0x5c9e52));
    for (double x = p.uniform(-20, 20); x < p.width; x += p.uniform(55, 85)) {
        const double h = p.uniform(90, 140), base = p.height * 0.62;
        setColour(cr, mix(hex(0x1e6b34), hex(0x2f8a45), p.uniform(0, 1)));
        cairo_move_to(cr, x, base - h);
        cairo_line_to(cr, x + 34, base);
        cairo_line_to(cr, x - 34, base);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    fillVertical(cr, 0, p.height * 0.62, p.width, p.height * 0.38, hex(0x7bc25a), hex(0x58a03c));
    return {p.height * 0.93, {"owl", "maple-leaf", "bird"}, {"mushroom", "fallen-leaf", "evergreen-tree", "seedling"}};
}

Backdrop polar(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0x8ecdf2), hex(0xe8f6ff));
    if (p.coin()) drawSunRays(cr, p.sunLeft ? p.width * 0.12 : p.width * 0.88, p.height * 0.18, p.height * 0.08);
    setColour(cr, hex(0xffffff), 0.9);
    for (int i = 0; i < 30; ++i) {
        cairo_arc(cr, p.uniform(0, p.width), p.uniform(0, p.height * 0.6), p.uniform(2, 5), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.55, 45, hex(0xd6ecfa));
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.7, 20, hex(0xffffff));
    return {p.height * 0.93, {"snowflake"}, {"snowflake", "ice"}};
}

Backdrop meadow(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe4f6ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.5, 50, hex(0xa5dd7a));
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.66, 30, hex(0x6cc24a));
    drawFlowerDots(cr, p, p.height * 0.7, 24);
    return {p.height * 0.93, {"butterfly", "kite", "honeybee"},
            {"tulip", "blossom", "four-leaf-clover", "cherry-blossom"}};
}

Backdrop underwater(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0x4fd1e8), hex(0x1565c0));
    setColour(cr, hex(0xffffff), 0.12);
    for (int i = 0; i < 4; ++i) {
        const double x = p.uniform(0, p.width);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x - 40, p.height);
        cairo_line_to(cr, x - 110, p.height);
        cairo_fill(cr);
    }
    setColour(cr, hex(0x2e9e5b));
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        const double x = p.uniform(0, p.width), top = p.uniform(p.height * 0.45, p.height * 0.7);
        cairo_move_to(cr, x, p.height);
        cairo_curve_to(cr, x - 30, p.height * 0.85, x + 30, top + 40, x, top);
        cairo_stroke(cr);
    }
    fillVertical(cr, 0, p.height * 0.86, p.width, p.height * 0.14, hex(0xf6d98b), hex(0xe5bd63));
    setColour(cr, hex(0xffffff), 0.55);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 12; ++i) {
        cairo_arc(cr, p.uniform(0, p.width), p.uniform(0, p.height * 0.8), p.uniform(5, 14), 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    return {p.height * 0.9, {"tropical-fish", "fish"}, {"coral", "spiral-shell"}, false};
}

void drawWaves(cairo_t* cr, Place& p, double y, Rgb top, Rgb bottom) {
    cairo_move_to(cr, 0, y);
    for (double x = 0; x < p.width; x += 60) cairo_curve_to(cr, x + 15, y - 12, x + 45, y - 12, x + 60, y);
    cairo_line_to(cr, p.width, p.height);
    cairo_line_to(cr, 0, p.height);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, p.height);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

Backdrop ocean(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe3f5ff));
    drawSkyDecor(cr, p, icons);
    drawWaves(cr, p, p.height * 0.52, hex(0x39a7e6), hex(0x1e6fc2));
    drawWaves(cr, p, p.height * 0.75, hex(0x2b8fd8), hex(0x175aa8));
    return {p.height * 0.9, {"dove", "bird"}, {"spiral-shell", "beach-with-umbrella"}, false};
}

Backdrop prehistoric(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, p.coin() ? hex(0xffb38a) : hex(0xffd08a), hex(0xfff0d0));
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.56, 40, hex(0x9bbf5a));
    fillVertical(cr, 0, p.height * 0.68, p.width, p.height * 0.32, hex(0x8bc34a), hex(0x6a9c34));
    return {p.height * 0.93, {"volcano"}, {"palm-tree", "rock", "herb", "sauropod"}};
}

Backdrop fairy(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0xc7a6ff), hex(0xffe0f0));
    const std::array<Rgb, 6> bands = {hex(0xff5a5a), hex(0xffa53d), hex(0xffe14d), hex(0x6fd36b), hex(0x5aa9ff), hex(0xa77bff)};
    cairo_set_line_width(cr, 18);
    for (size_t i = 0; i < bands.size(); ++i) {
        setColour(cr, bands[i], 0.85);
        cairo_arc(cr, p.width / 2, p.height * 0.8, p.width * 0.46 - i * 18, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    }
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.7, 25, hex(0xb8f0a0));
    return {p.height * 0.93, {"sparkles", "glowing-star"}, {"tulip", "cherry-blossom", "sparkles"}};
}

void drawHouses(cairo_t* cr, Place& p, double baseY) {
    static const std::vector<Rgb> walls = {hex(0xffd166), hex(0xef8fa6), hex(0x8fd3ff), hex(0xb6e388), hex(0xffffff)};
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

Backdrop road(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe1f4ff));
    drawSkyDecor(cr, p, icons);
    if (p.coin()) {
        drawHouses(cr, p, p.height * 0.6);
    } else {
        drawHills(cr, p.rng, p.width, p.height, p.height * 0.5, 45, hex(0x9ad66f));
        for (double x = p.uniform(10, 60); x < p.width; x += p.uniform(120, 200))
            icons.drawCentred(cr, "deciduous-tree", x, p.height * 0.5, p.uniform(70, 100));
    }
    setColour(cr, hex(0x77c853));
    cairo_rectangle(cr, 0, p.height * 0.6, p.width, p.height * 0.12);
    cairo_fill(cr);
    fillVertical(cr, 0, p.height * 0.72, p.width, p.height * 0.28, hex(0x6b6f78), hex(0x555a63));
    setColour(cr, hex(0xffffff));
    for (double x = 20; x < p.width; x += 110) {
        roundedRect(cr, x, p.height * 0.86, 60, 10, 5);
        cairo_fill(cr);
    }
    return {p.height * 0.9, {"dove", "kite", "balloon"}, {"deciduous-tree", "evergreen-tree"}};
}

Backdrop rail(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe1f4ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.55, 40, hex(0x8fd16a));
    fillVertical(cr, 0, p.height * 0.7, p.width, p.height * 0.3, hex(0x6cc24a), hex(0x58a83a));
    setColour(cr, hex(0x8d5a2b));
    for (double x = 0; x < p.width; x += 40) {
        cairo_rectangle(cr, x, p.height * 0.84, 22, 40);
        cairo_fill(cr);
    }
    setColour(cr, hex(0x7a7f88));
    cairo_rectangle(cr, 0, p.height * 0.85, p.width, 8);
    cairo_rectangle(cr, 0, p.height * 0.9, p.width, 8);
    cairo_fill(cr);
    return {p.height * 0.9, {"dove", "kite", "bird"}, {"deciduous-tree", "evergreen-tree"}};
}

Backdrop field(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe9f7ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.55, 30, hex(0xa7d96b));
    fillVertical(cr, 0, p.height * 0.66, p.width, p.height * 0.34, hex(0xe2b65a), hex(0xc38f35));
    setColour(cr, hex(0xa8742a));
    cairo_set_line_width(cr, 6);
    for (double x = -p.width; x < p.width * 2; x += 70) {
        cairo_move_to(cr, p.width / 2 + (x - p.width / 2) * 0.2, p.height * 0.66);
        cairo_line_to(cr, x, p.height);
        cairo_stroke(cr);
    }
    return {p.height * 0.92, {"bird", "dove"}, {"sheaf-of-rice", "sunflower"}};
}

Backdrop sky(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0x3d9be9), hex(0xbfe6ff));
    for (int i = 0; i < 5; ++i)
        drawCloud(cr, p.uniform(0, p.width), p.uniform(p.height * 0.1, p.height * 0.95), p.uniform(50, 110), 0.9);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.88, 20, hex(0x8fd16a));
    return {p.height * 0.82, {"sun", "rainbow", "dove"}, {"balloon", "kite"}, false};
}

Backdrop space(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0x1a1446), hex(0x4a2a8a));
    for (int i = 0; i < 50; ++i) {
        setColour(cr, hex(0xffffff), p.uniform(0.5, 1));
        starPath(cr, p.uniform(0, p.width), p.uniform(0, p.height), p.uniform(3, 7), 2, 4, 0);
        cairo_fill(cr);
    }
    return {p.height * 0.85, {"ringed-planet", "crescent-moon", "comet"}, {"glowing-star", "ringed-planet"}, false};
}

void drawGingham(cairo_t* cr, Place& p, double top, Rgb colour) {
    setColour(cr, hex(0xffffff));
    cairo_rectangle(cr, 0, top, p.width, p.height - top);
    cairo_fill(cr);
    setColour(cr, colour, 0.45);
    for (double x = 0; x < p.width; x += 60) cairo_rectangle(cr, x, top, 30, p.height);
    for (double y = top; y < p.height; y += 60) cairo_rectangle(cr, 0, y, p.width, 30);
    cairo_fill(cr);
}

Backdrop kitchen(cairo_t* cr, Place& p) {
    static const std::vector<Rgb> walls = {hex(0xffe3c2), hex(0xd7f5e3), hex(0xe6ddff), hex(0xfff2a8), hex(0xd5ecff)};
    static const std::vector<Rgb> cloths = {hex(0xe53935), hex(0x1e88e5), hex(0x43a047), hex(0xfb8c00), hex(0x8e24aa)};
    const double tableY = p.height * 0.6;
    fillAll(cr, p, p.choose(walls), hex(0xffffff));
    const double windowX = p.coin() ? p.width * 0.06 : p.width * 0.74;
    setColour(cr, hex(0xffffff));
    roundedRect(cr, windowX - 8, p.height * 0.06 - 8, p.width * 0.2 + 16, p.height * 0.38 + 16, 12);
    cairo_fill(cr);
    fillVertical(cr, windowX, p.height * 0.06, p.width * 0.2, p.height * 0.38, hex(0x6ec6ff), hex(0xd8f1ff));
    drawSunRays(cr, windowX + p.width * 0.07, p.height * 0.15, 20);
    setColour(cr, hex(0xffffff));
    cairo_rectangle(cr, windowX + p.width * 0.1 - 4, p.height * 0.06, 8, p.height * 0.38);
    cairo_rectangle(cr, windowX, p.height * 0.25 - 4, p.width * 0.2, 8);
    cairo_fill(cr);
    const Rgb cloth = p.choose(cloths);
    drawGingham(cr, p, tableY, cloth);
    setColour(cr, hex(0xffffff));
    cairo_save(cr);
    cairo_translate(cr, p.width / 2, p.height * 0.87);
    cairo_scale(cr, 230, 50);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    return {p.height * 0.9, {"potted-plant", "tulip"}, {"red-apple", "cherries", "blossom"}, false};
}

// A picnic on the grass: the same checked cloth, outdoors.
Backdrop picnic(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe4f6ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.5, 40, hex(0xa5dd7a));
    fillVertical(cr, 0, p.height * 0.55, p.width, p.height * 0.45, hex(0x7ed957), hex(0x55b83a));
    cairo_save(cr);
    cairo_move_to(cr, p.width * 0.12, p.height * 0.62);
    cairo_line_to(cr, p.width * 0.88, p.height * 0.62);
    cairo_line_to(cr, p.width * 1.05, p.height);
    cairo_line_to(cr, -p.width * 0.05, p.height);
    cairo_close_path(cr);
    cairo_clip(cr);
    static const std::vector<Rgb> cloths = {hex(0xe53935), hex(0x1e88e5), hex(0xfb8c00)};
    drawGingham(cr, p, p.height * 0.62, p.choose(cloths));
    cairo_restore(cr);
    return {p.height * 0.92, {"butterfly", "honeybee", "bird"}, {"basket", "tulip", "blossom"}};
}

Backdrop table(cairo_t* cr, Place& p, const IconSet& icons) {
    return p.pick(3) == 0 ? picnic(cr, p, icons) : kitchen(cr, p);
}

Backdrop playroom(cairo_t* cr, Place& p, const IconSet&) {
    static const std::vector<Rgb> walls = {hex(0xffd6e0), hex(0xcfe8ff), hex(0xfff0b3), hex(0xd8f5c8)};
    const Rgb wall = p.choose(walls);
    fillAll(cr, p, wall, mix(wall, hex(0xffffff), 0.5));
    setColour(cr, hex(0xffffff), 0.6);
    for (double y = 30; y < p.height * 0.65; y += 70)
        for (double x = (int(y / 70) % 2) * 35 + 20; x < p.width; x += 70) {
            starPath(cr, x, y, 12, 5.5, 5, 0);
            cairo_fill(cr);
        }
    fillVertical(cr, 0, p.height * 0.68, p.width, p.height * 0.32, hex(0xd9a066), hex(0xb87a45));
    setColour(cr, hex(0x9c6436), 0.5);
    cairo_set_line_width(cr, 3);
    for (double y = p.height * 0.75; y < p.height; y += 40) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, p.width, y);
        cairo_stroke(cr);
    }
    return {p.height * 0.92, {"balloon", "star"}, {"teddy-bear", "yo-yo", "kite", "balloon", "star"}};
}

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
    return {p.height * 0.9, {}, {}};
}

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
    for (int tries = 0; tries < 6 && !names.empty(); ++tries) {
        const std::string& n = p.choose(names);
        if (n != subject) return n;
    }
    return "sparkles";
}

}  // namespace

void drawCloud(cairo_t* cr, double cx, double cy, double size, double alpha) {
    setColour(cr, hex(0xffffff), alpha);
    cairo_new_path(cr);
    // three puffs whose bottoms sit on one flat base
    cairo_arc(cr, cx - size * 0.35, cy + size * 0.06, size * 0.26, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - size * 0.04, size * 0.36, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + size * 0.38, cy + size * 0.06, size * 0.26, 0, 2 * M_PI);
    roundedRect(cr, cx - size * 0.61, cy + size * 0.02, size * 1.25, size * 0.3, size * 0.15);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void drawHills(cairo_t* cr, std::mt19937& rng, double width, double height, double baseY, double amplitude,
               Rgb colour) {
    std::uniform_real_distribution<double> phase(0, 2 * M_PI), bumps(1.2, 2.4);
    const double a = phase(rng), k = bumps(rng);
    cairo_move_to(cr, 0, height);
    for (double x = 0; x <= width; x += 8)
        cairo_line_to(cr, x, baseY - amplitude * (0.5 + 0.5 * std::sin(a + k * 2 * M_PI * x / width)));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

void drawScene(cairo_t* cr, const IconSet& icons, const Subject& subject, unsigned seed, double width,
               double height) {
    std::mt19937 rng(seed * 7919u + 13);
    Place p{width, height, rng, std::uniform_int_distribution<int>(0, 1)(rng) == 0};
    cairo_save(cr);
    const Backdrop backdrop = paintBackdrop(cr, p, icons, subject.setting);

    const bool skyLeft = !p.sunLeft;
    const double propSize = height * 0.22;
    icons.drawCentred(cr, propFor(p, backdrop.skyProps, subject.icon), skyLeft ? width * 0.1 : width * 0.9,
                      height * 0.17, propSize);

    const double size = height * 0.86;
    const double cx = width / 2 + p.uniform(-50, 50);
    const double cy = backdrop.groundY - size * 0.46;
    if (backdrop.shadow) drawGroundShadow(cr, cx, backdrop.groundY - size * 0.05, size * 0.8);
    icons.drawCentred(cr, subject.icon, cx, cy, size, p.coin());

    icons.drawCentred(cr, propFor(p, backdrop.groundProps, subject.icon), skyLeft ? width * 0.9 : width * 0.1,
                      height * 0.82, propSize * 1.05);
    cairo_restore(cr);
}

}  // namespace art
