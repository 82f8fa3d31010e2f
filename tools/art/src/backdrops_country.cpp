// Backdrops of the countryside and the wild: farm, garden, pond, savanna, jungle, forest, polar, meadow,
// prehistoric, fairy and field. Each returns where the ground is and which props suit it.
#include "backdrop.h"

#include <array>
#include <cmath>

namespace art::scene {

// Builds each outdoor picture from back to front: sky, far land, middle details, then the ground,
// so every later layer hides the feet of what stands behind it. Positions are mostly fractions of
// the picture's height, while details such as posts, trees and furrows use fixed pixels. The
// returned ground line lies between 90% and 95% of the height. Random choices and drawHills share
// p.rng, so reordering steps can change the rest of a picture. Props are only named here, not
// drawn.
Backdrop farm(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xd8f1ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.55, 40, hex(0x8fd16a));
    // The barn appears in about half the pictures, at a fifth of the width from either side, which
    // leaves the middle free for the subject. It comes before the fence so that it stands behind
    // it.
    if (p.coin()) drawBarn(cr, p.coin() ? p.width * 0.2 : p.width * 0.8, p.height * 0.64, p.uniform(100, 130));
    drawFence(cr, p, p.height * 0.68, p.coin() ? hex(0xffffff) : hex(0xc98b4e));
    // Painted after the fence, whose posts reach 12 px below the 68% line, so the near ground can
    // cover their feet.
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.7, 18, hex(0x5fbf3f));
    drawFlowerDots(cr, p, p.height * 0.75, 14);
    return {p.height * 0.92, {"butterfly", "dove", "bird"}, {"blossom", "sunflower", "seedling", "tulip"}};
}

Backdrop garden(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe6f7ff));
    drawSkyDecor(cr, p, icons);
    setColour(cr, hex(0x3e9e4a));
    // Circles 70 px apart with radii from 40 to 58 always overlap, which gives a bumpy hedge top
    // without gaps. The loop starts left of the picture and runs past its right edge so both
    // corners are covered.
    for (double x = -20; x < p.width + 40; x += 70) {
        cairo_arc(cr, x, p.height * 0.56, 48 + p.uniform(-8, 10), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Fills the hedge below the circle centres. The height overshoots the bottom edge on
    // purpose-free terms: whatever falls outside the picture is simply cut off.
    cairo_rectangle(cr, 0, p.height * 0.56, p.width, p.height);
    cairo_fill(cr);
    drawFence(cr, p, p.height * 0.72, hex(0xffffff));
    // The lawn starts exactly on the fence's reference line, so it hides the 12 px of post below
    // it and leaves the rails visible.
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
    ellipsePath(cr, p.width * 0.5, p.height * 0.83, p.width * 0.55, p.height * 0.2);
    setColour(cr, hex(0x3fa9e0));
    cairo_fill(cr);
    setColour(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Four short ripples, each 50 px long. Their left ends stop at 75% of the width, which leaves
    // room for the line on the right.
    for (int i = 0; i < 4; ++i) {
        const double x = p.uniform(p.width * 0.15, p.width * 0.75), y = p.uniform(p.height * 0.75, p.height * 0.93);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 50, y);
        cairo_stroke(cr);
    }
    // The subject stands on the water here, so the last value turns its shadow off.
    return {p.height * 0.9, {"dove", "butterfly", "rainbow"}, {"lotus", "herb", "seedling"}, false};
}

Backdrop savanna(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, p.coin() ? hex(0xffc866) : hex(0x8fd0f5), hex(0xfff1c4));
    // The sun is drawn directly instead of through drawSkyDecor, so this sky has no clouds and
    // never the sun icon.
    drawSunRays(cr, p.sunLeft ? p.width * 0.15 : p.width * 0.85, p.height * 0.22, p.height * 0.11);
    if (p.coin()) {  // a far mountain with a snowy top
        // The mountain takes the side away from the sun, so its peak does not cover it.
        const double x = p.sunLeft ? p.width * 0.62 : p.width * 0.38;
        setColour(cr, hex(0xb99ad8));
        cairo_move_to(cr, x - 230, p.height * 0.62);
        cairo_line_to(cr, x - 40, p.height * 0.3);
        cairo_line_to(cr, x + 40, p.height * 0.3);
        cairo_line_to(cr, x + 230, p.height * 0.62);
        cairo_fill(cr);
        setColour(cr, hex(0xffffff));
        cairo_move_to(cr, x - 62, p.height * 0.34);
        cairo_line_to(cr, x - 40, p.height * 0.3);
        cairo_line_to(cr, x + 40, p.height * 0.3);
        cairo_line_to(cr, x + 62, p.height * 0.34);
        // The snow's lower edge bends down and then up between its corners. The slope moves 190 px
        // sideways over 32% of the height, so 4% below the top it is about 24 px further out, at
        // 64; the corners at 62 stay just inside it.
        cairo_curve_to(cr, x + 30, p.height * 0.37, x - 30, p.height * 0.33, x - 62, p.height * 0.34);
        cairo_fill(cr);
    }
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.6, 22, hex(0xe8b04d));
    setColour(cr, hex(0x7a4a22));
    // The tree's side is chosen without regard to the sun, so it may stand below it. The crown
    // follows the trunk to hide its upper end.
    const double treeX = p.coin() ? p.width * 0.1 : p.width * 0.9;
    cairo_rectangle(cr, treeX - 6, p.height * 0.38, 12, p.height * 0.24);
    cairo_fill(cr);
    setColour(cr, hex(0x4c8a2f));
    ellipsePath(cr, treeX, p.height * 0.37, 90, 26);
    cairo_fill(cr);
    fillVertical(cr, 0, p.height * 0.66, p.width, p.height * 0.34, hex(0xf2c560), hex(0xd9a441));
    return {p.height * 0.93, {"eagle", "bird"}, {"cactus", "rock", "herb"}};
}

Backdrop jungle(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0x9be07a), hex(0x4f9e45));
    static const std::vector<Rgb> greens = {hex(0x2f7d32), hex(0x388e3c), hex(0x1b5e20), hex(0x43a047)};
    for (int i = 0; i < 16; ++i) {
        // Even leaves grow from the left edge and odd ones from the right, eight a side. The right
        // ones are turned by pi so that they also point inward, within 0.6 radians (about 34
        // degrees) of level.
        const bool left = i % 2 == 0;
        drawLeaf(cr, left ? 0 : p.width, p.uniform(-20, p.height * 0.8), p.uniform(120, 200),
                 left ? p.uniform(-0.6, 0.6) : M_PI + p.uniform(-0.6, 0.6), p.choose(greens));
    }
    // These hang from the top edge: angles from 1.0 to 2.1 lie around pi/2, which is straight
    // down.
    for (int i = 0; i < 6; ++i) drawLeaf(cr, p.uniform(0, p.width), 0, p.uniform(80, 140), p.uniform(1.0, 2.1), p.choose(greens));
    // The floor comes last because side leaves can start as low as 80% of the height and droop
    // below it.
    fillVertical(cr, 0, p.height * 0.8, p.width, p.height * 0.2, hex(0x6d4c2f), hex(0x5a3d24));
    return {p.height * 0.95, {"hibiscus", "butterfly"}, {"herb", "palm-tree", "hibiscus"}};
}

Backdrop forest(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, hex(0x9ed8f0), hex(0xe9f8ee));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.5, 35, hex(0x5c9e52));
    // Trees are 68 px wide and 55 to 85 px apart, so some overlap. The random shade of green helps
    // to tell neighbours apart, and their bases end where the grass begins.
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
    // Flakes fall over the upper 60% of the picture and are painted before the hills, so the snowy
    // land can cover the lowest ones.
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
    // The nearer layer is flatter and darker than the one behind, which gives depth. The flowers
    // start just below its 66% line.
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.66, 30, hex(0x6cc24a));
    drawFlowerDots(cr, p, p.height * 0.7, 24);
    return {p.height * 0.93, {"butterfly", "kite", "honeybee"},
            {"tulip", "blossom", "four-leaf-clover", "cherry-blossom"}};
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
        // Going from pi to 2 pi draws the upper half, since y grows downward. Each radius shrinks
        // by the 18 px line width, so the bands touch without overlapping: at a width of 1000 they
        // are 460, 442 and so on down to 370. The hills painted next cover the feet.
        cairo_arc(cr, p.width / 2, p.height * 0.8, p.width * 0.46 - i * 18, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    }
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.7, 25, hex(0xb8f0a0));
    return {p.height * 0.93, {"sparkles", "glowing-star"}, {"tulip", "cherry-blossom", "sparkles"}};
}

Backdrop field(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe9f7ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.55, 30, hex(0xa7d96b));
    fillVertical(cr, 0, p.height * 0.66, p.width, p.height * 0.34, hex(0xe2b65a), hex(0xc38f35));
    setColour(cr, hex(0xa8742a));
    cairo_set_line_width(cr, 6);
    // The furrows narrow to a fifth of their spacing at the horizon: 70 px at the bottom becomes
    // 14. At a width of 1000, the line from x = 0 meets the horizon at 500 - 500 * 0.2 = 400.
    // Lines starting beyond both sides are needed to fill the far part of the field.
    for (double x = -p.width; x < p.width * 2; x += 70) {
        cairo_move_to(cr, p.width / 2 + (x - p.width / 2) * 0.2, p.height * 0.66);
        cairo_line_to(cr, x, p.height);
        cairo_stroke(cr);
    }
    return {p.height * 0.92, {"bird", "dove"}, {"sheaf-of-rice", "sunflower"}};
}

}  // namespace art::scene
