// Backdrops of sea, sky and made places: underwater, ocean, road, rail, sky, space, table and playroom.
// Each returns where the ground is and which props suit it.
#include "backdrop.h"

#include <array>
#include <cmath>

namespace art::scene {

// Paints settings where the subject floats, drives, rests on a plate or stands on a floor. Layers
// go from back to front, and the returned values must fit what was painted: the ground line
// matches the rail, road or plate, and the shadow is off for water, air, space and the plate.
// table draws nothing itself but hands over to picnic or kitchen. Ocean, road, rail and picnic
// share drawSkyDecor, while the others build their own background.
Backdrop underwater(cairo_t* cr, Place& p, const IconSet&) {
    static const std::vector<std::pair<Rgb, Rgb>> waters = {
        {hex(0x4fd1e8), hex(0x1565c0)}, {hex(0x6ee7d8), hex(0x00897b)}, {hex(0x7fb8ff), hex(0x3949ab)}};
    // One choice picks both colours, so a surface tint always comes with its own depth. The names
    // refer into the static list, which outlives the call.
    const auto& [surface, deep] = p.choose(waters);
    fillAll(cr, p, surface, deep);
    setColour(cr, hex(0xffffff), 0.12);
    // Slanting shafts of light, 60 px wide at the top and 70 at the bottom. They are filled one by
    // one, so where two cross the water looks brighter.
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
        // The control points lie 30 px to either side of the root, which bends the weed into an S.
        // The sand painted next covers the lowest part.
        cairo_curve_to(cr, x - 30, p.height * 0.85, x + 30, top + 40, x, top);
        cairo_stroke(cr);
    }
    fillVertical(cr, 0, p.height * 0.86, p.width, p.height * 0.14, hex(0xf6d98b), hex(0xe5bd63));
    setColour(cr, hex(0xffffff), 0.55);
    cairo_set_line_width(cr, 3);
    // Bubble centres stay above 80% of the height, clear of the sand at 86%.
    for (int i = 0; i < 12; ++i) {
        cairo_arc(cr, p.uniform(0, p.width), p.uniform(0, p.height * 0.8), p.uniform(5, 14), 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    return {p.height * 0.9, {"tropical-fish", "fish"}, {"coral", "spiral-shell"}, false};
}

Backdrop ocean(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe3f5ff));
    drawSkyDecor(cr, p, icons);
    drawWaves(cr, p, p.height * 0.52, hex(0x39a7e6), hex(0x1e6fc2));
    // The second band overlaps the first from 75% down, so the darkest part of the first gradient
    // is never seen. The subject's line at 90% falls in this nearer water.
    drawWaves(cr, p, p.height * 0.75, hex(0x2b8fd8), hex(0x175aa8));
    return {p.height * 0.9, {"dove", "bird"}, {"spiral-shell", "beach-with-umbrella"}, false};
}

Backdrop road(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe1f4ff));
    drawSkyDecor(cr, p, icons);
    // Half the pictures show a street of houses standing on the 60% line, the others hills with
    // trees. The verge starts on that same line, so either scene meets it without a gap.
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
    // Dashes of 60 px every 110 leave gaps of 50. They lie a little above the subject's line at
    // 90%.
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
    // Sleepers go first so that the rails lie across them: 22 px wide every 40, with 18 px of
    // ballast showing between.
    for (double x = 0; x < p.width; x += 40) {
        cairo_rectangle(cr, x, p.height * 0.84, 22, 40);
        cairo_fill(cr);
    }
    setColour(cr, hex(0x7a7f88));
    cairo_rectangle(cr, 0, p.height * 0.85, p.width, 8);
    cairo_rectangle(cr, 0, p.height * 0.9, p.width, 8);
    cairo_fill(cr);
    // The ground line equals the top of the front rail, so the subject rests on it. Move both
    // together.
    return {p.height * 0.9, {"dove", "kite", "bird"}, {"deciduous-tree", "evergreen-tree"}};
}

Backdrop sky(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0x3d9be9), hex(0xbfe6ff));
    for (int i = 0; i < 5; ++i)
        drawCloud(cr, p.uniform(0, p.width), p.uniform(p.height * 0.1, p.height * 0.95), p.uniform(50, 110), 0.9);
    // Clouds may sit as low as 95% of the height, so the hills are painted over them. The
    // subject's line at 82% stays above this land and leaves it in the air.
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.88, 20, hex(0x8fd16a));
    return {p.height * 0.82, {"sun", "rainbow", "dove"}, {"balloon", "kite"}, false};
}

Backdrop space(cairo_t* cr, Place& p, const IconSet&) {
    fillAll(cr, p, hex(0x1a1446), hex(0x4a2a8a));
    for (int i = 0; i < 50; ++i) {
        // Each star gets its own opacity from half to full, so some look fainter than others.
        setColour(cr, hex(0xffffff), p.uniform(0.5, 1));
        starPath(cr, p.uniform(0, p.width), p.uniform(0, p.height), p.uniform(3, 7), 2, 4, 0);
        cairo_fill(cr);
    }
    return {p.height * 0.85, {"ringed-planet", "crescent-moon", "comet"}, {"glowing-star", "ringed-planet"}, false};
}

Backdrop kitchen(cairo_t* cr, Place& p) {
    static const std::vector<Rgb> walls = {hex(0xffe3c2), hex(0xd7f5e3), hex(0xe6ddff), hex(0xfff2a8), hex(0xd5ecff)};
    static const std::vector<Rgb> cloths = {hex(0xe53935), hex(0x1e88e5), hex(0x43a047), hex(0xfb8c00), hex(0x8e24aa)};
    const double tableY = p.height * 0.6;
    fillAll(cr, p, p.choose(walls), hex(0xffffff));
    // The window takes the sun's side, leaving the other corner for the sky prop. It spans 6% to
    // 26% of the width or 74% to 94%, with equal margins.
    const double windowX = p.sunLeft ? p.width * 0.06 : p.width * 0.74;
    setColour(cr, hex(0xffffff));
    // The frame is a white panel 8 px larger than the pane on each side; the pane painted over it
    // leaves only the border.
    roundedRect(cr, windowX - 8, p.height * 0.06 - 8, p.width * 0.2 + 16, p.height * 0.38 + 16, 12);
    cairo_fill(cr);
    fillVertical(cr, windowX, p.height * 0.06, p.width * 0.2, p.height * 0.38, hex(0x6ec6ff), hex(0xd8f1ff));
    drawSunRays(cr, windowX + p.width * 0.07, p.height * 0.15, 20);
    setColour(cr, hex(0xffffff));
    // The bars cross at the pane's middle: 0.1 is half its width of 0.2, and 0.25 is 0.06 plus
    // half of 0.38. They follow the sun so that it shines from behind them.
    cairo_rectangle(cr, windowX + p.width * 0.1 - 4, p.height * 0.06, 8, p.height * 0.38);
    cairo_rectangle(cr, windowX, p.height * 0.25 - 4, p.width * 0.2, 8);
    cairo_fill(cr);
    const Rgb cloth = p.choose(cloths);
    drawGingham(cr, p, tableY, cloth);
    setColour(cr, hex(0xffffff));
    ellipsePath(cr, p.width / 2, p.height * 0.87, 230, 50);
    cairo_fill(cr);
    // The final true asks for the subject to be centred, because the plate is always painted at
    // half the width.
    return {p.height * 0.9, {"potted-plant", "tulip"}, {"red-apple", "cherries", "blossom"}, false, true};
}

// A picnic on the grass: the same checked cloth, outdoors.
Backdrop picnic(cairo_t* cr, Place& p, const IconSet& icons) {
    fillAll(cr, p, skyTop(p), hex(0xe4f6ff));
    drawSkyDecor(cr, p, icons);
    drawHills(cr, p.rng, p.width, p.height, p.height * 0.5, 40, hex(0xa5dd7a));
    fillVertical(cr, 0, p.height * 0.55, p.width, p.height * 0.45, hex(0x7ed957), hex(0x55b83a));
    // The clip limits the cloth to a shape that widens towards the viewer. Without the restore,
    // everything drawn later on this context would be cut to the cloth too.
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
    // One table in three is a picnic and the rest are kitchens.
    return p.pick(3) == 0 ? picnic(cr, p, icons) : kitchen(cr, p);
}

Backdrop playroom(cairo_t* cr, Place& p, const IconSet&) {
    static const std::vector<Rgb> walls = {hex(0xffd6e0), hex(0xcfe8ff), hex(0xfff0b3), hex(0xd8f5c8)};
    const Rgb wall = p.choose(walls);
    fillAll(cr, p, wall, mix(wall, hex(0xffffff), 0.5));
    setColour(cr, hex(0xffffff), 0.6);
    // Rows at y = 30, 100 and 170 give int(y / 70) = 0, 1 and 2, so the odd row starts at 55
    // instead of 20 and the stars are staggered. The rows end above the floor at 68%.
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

}  // namespace art::scene
