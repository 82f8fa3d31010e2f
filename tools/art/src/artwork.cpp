// The game's other art: reward stars, animals, end effects, the ball, walkers, title, tiles and UI icons.
// Emoji come from the icon set; stars, tiles, effects and button faces are drawn with cairo.
#include "artwork.h"

#include "canvas.h"
#include "output.h"
#include "scenery.h"

#include <cmath>
#include <filesystem>
#include <random>

namespace art {

namespace {

using nlohmann::json;

// An image of `size` pixels made by `paint`, saved as dir/name.png.
template <class Paint>
bool drawImage(const std::string& path, int w, int h, Paint paint) {
    if (!makeDirectories(std::filesystem::path(path).parent_path().string())) return false;
    Surface s = makeSurface(w, h);
    {
        Context cr = makeContext(s);
        paint(cr.get());
    }
    return savePng(s, path + ".png");
}

bool iconImage(const IconSet& icons, const std::string& path, const std::string& icon, int size, bool mirror = false) {
    return drawImage(path, size, size, [&](cairo_t* cr) { icons.draw(cr, icon, 0, 0, size, mirror); });
}

// ---- reward stars -------------------------------------------------------------------------------------------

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

bool stars(const IconSet& icons, const std::string& dir) {
    const int s = 128;
    bool ok = drawImage(dir + "/art/star", s, s, [&](cairo_t* cr) { glossyStar(cr, s / 2.0, s * 0.46, hex(0xfff176), hex(0xffb300)); });
    ok = drawImage(dir + "/art/starMelody", s, s, [&](cairo_t* cr) {
        glossyStar(cr, s / 2.0, s * 0.46, hex(0xffb3e0), hex(0xff4fa3));
        icons.drawCentred(cr, "musical-note", s / 2.0, s / 2.0 + 4, s * 0.42);
    }) && ok;
    return drawImage(dir + "/art/starPuzel", s, s, [&](cairo_t* cr) {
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

bool animals(const IconSet& icons, const std::string& dir) {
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

const Rgb kParty[] = {hex(0xff5252), hex(0xffd740), hex(0x69f0ae), hex(0x40c4ff), hex(0xe040fb), hex(0xff9100)};

bool effects(const IconSet& icons, const std::string& dir) {
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> u(0, 1);
    bool ok = drawImage(dir + "/art/fx_end1", 512, 512, [&](cairo_t* cr) {  // confetti
        for (int i = 0; i < 140; ++i) {
            cairo_save(cr);
            cairo_translate(cr, u(rng) * 512, u(rng) * 512);
            cairo_rotate(cr, u(rng) * M_PI);
            setColour(cr, kParty[i % 6]);
            if (i % 3 == 0) cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
            else roundedRect(cr, -10, -5, 20, 10, 3);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    ok = drawImage(dir + "/art/fx_end2", 512, 512, [&](cairo_t* cr) {  // fireworks
        const double centres[][3] = {{160, 170, 120}, {360, 140, 100}, {260, 360, 130}};
        int colour = 0;
        for (const auto& c : centres) {
            for (int ray = 0; ray < 16; ++ray) {
                const double a = ray * M_PI / 8;
                setColour(cr, kParty[(colour + ray % 2) % 6]);
                cairo_set_line_width(cr, 6);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, c[0] + std::cos(a) * c[2] * 0.35, c[1] + std::sin(a) * c[2] * 0.35);
                cairo_line_to(cr, c[0] + std::cos(a) * c[2] * 0.85, c[1] + std::sin(a) * c[2] * 0.85);
                cairo_stroke(cr);
                cairo_arc(cr, c[0] + std::cos(a) * c[2], c[1] + std::sin(a) * c[2], 7, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            colour += 2;
        }
    }) && ok;
    ok = drawImage(dir + "/art/fx_end3", 512, 512, [&](cairo_t* cr) {  // rainbow burst
        for (int ray = 0; ray < 24; ++ray) {
            cairo_move_to(cr, 256, 256);
            cairo_arc(cr, 256, 256, 256, ray * M_PI / 12, (ray + 0.5) * M_PI / 12);
            cairo_close_path(cr);
            setColour(cr, kParty[ray % 6], 0.55);
            cairo_fill(cr);
        }
        icons.drawCentred(cr, "rainbow", 256, 256, 300);
    }) && ok;
    ok = drawImage(dir + "/art/fx_ok", 256, 256, [&](cairo_t* cr) {  // sparkle at a placed piece
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4, r = i % 2 ? 70 : 100;
            setColour(cr, i % 2 ? hex(0xffffff) : hex(0xffe14d));
            starPath(cr, 128 + std::cos(a) * r, 128 + std::sin(a) * r, i % 2 ? 14 : 22, i % 2 ? 5 : 8, 4, 0);
            cairo_fill(cr);
        }
        icons.drawCentred(cr, "sparkles", 128, 128, 120);
    }) && ok;
    return drawImage(dir + "/art/fx_newimage", 256, 256, [&](cairo_t* cr) {  // a ring of stars
        for (int i = 0; i < 10; ++i) {
            const double a = i * M_PI / 5;
            setColour(cr, kParty[i % 6]);
            starPath(cr, 128 + std::cos(a) * 96, 128 + std::sin(a) * 96, 20, 9, 5, a);
            cairo_fill(cr);
        }
        icons.drawCentred(cr, "glowing-star", 128, 128, 110);
    }) && ok;
}

// ---- title and album ------------------------------------------------------------------------------------------

bool titleAndAlbum(const IconSet& icons, const std::string& dir) {
    bool ok = drawImage(dir + "/art/title", 1024, 512, [&](cairo_t* cr) {
        roundedRect(cr, 20, 90, 984, 330, 160);
        fillVertical(cr, 20, 90, 984, 330, hex(0x7c4dff), hex(0x40c4ff));
        roundedRect(cr, 20, 90, 984, 330, 160);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        icons.drawCentred(cr, "puzzle-piece", 150, 255, 210);
        icons.drawCentred(cr, "glowing-star", 880, 250, 200);
        icons.drawCentred(cr, "star", 820, 80, 110);
        icons.drawCentred(cr, "sparkles", 230, 440, 100);
        cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 104);
        const char* lines[] = {"Starry", "Jigsaw"};
        for (int i = 0; i < 2; ++i) {
            cairo_text_extents_t e;
            cairo_text_extents(cr, lines[i], &e);
            const double x = 512 - e.width / 2 - e.x_bearing, y = 235 + i * 110;
            cairo_move_to(cr, x + 5, y + 6);
            cairo_set_source_rgba(cr, 0.15, 0.1, 0.4, 0.45);
            cairo_show_text(cr, lines[i]);
            cairo_move_to(cr, x, y);
            setColour(cr, i == 0 ? hex(0xfff176) : hex(0xffffff));
            cairo_show_text(cr, lines[i]);
        }
    });
    // A backdrop for the menu, options and album scenes: 1280 x 720 at ppu 90 fills a 16:9 camera of 8 units.
    ok = drawImage(dir + "/art/background", 1280, 720, [&](cairo_t* cr) {
        std::mt19937 rng(5);
        fillVertical(cr, 0, 0, 1280, 720, hex(0x6ec6ff), hex(0xdff4ff));
        drawCloud(cr, 260, 130, 170);
        drawCloud(cr, 980, 100, 140);
        drawCloud(cr, 640, 220, 90, 0.8);
        drawHills(cr, rng, 1280, 720, 470, 70, hex(0xa5dd7a));
        drawHills(cr, rng, 1280, 720, 590, 40, hex(0x6cc24a));
    }) && ok;
    return drawImage(dir + "/art/album_locked", 300, 210, [&](cairo_t* cr) {
        roundedRect(cr, 1, 1, 298, 208, 18);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        roundedRect(cr, 7, 7, 286, 196, 12);
        fillVertical(cr, 7, 7, 286, 196, hex(0xd7ccff), hex(0xb3e5fc));
        icons.drawCentred(cr, "puzzle-piece", 150, 105, 120);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        roundedRect(cr, 7, 7, 286, 196, 12);
        cairo_fill(cr);
        icons.drawCentred(cr, "locked", 240, 160, 60);
    }) && ok;
}

// ---- background tiles -----------------------------------------------------------------------------------------

void tilePath(cairo_t* cr, const std::string& shape, double c, double r) {
    if (shape == "circle") cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    else if (shape == "star") starPath(cr, c, c, r * 1.1, r * 0.5, 5, 0);
    else if (shape == "heart") heartPath(cr, c, c, r * 2);
    else if (shape == "square") roundedRect(cr, c - r * 0.85, c - r * 0.85, r * 1.7, r * 1.7, r * 0.3);
    else if (shape == "triangle") starPath(cr, c, c + r * 0.2, r * 1.1, r * 0.55, 3, 0);
    else if (shape == "diamond") starPath(cr, c, c, r * 1.1, r * 0.78, 2, 0);
    else if (shape == "flower")
        for (int k = 0; k < 6; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, c + std::cos(k * M_PI / 3) * r * 0.55, c + std::sin(k * M_PI / 3) * r * 0.55, r * 0.45, 0, 2 * M_PI);
        }
}

bool tiles(const IconSet&, const std::string& dir) {
    bool ok = true;
    for (const std::string& shape : tileShapes()) {
        ok = drawImage(dir + "/art/tile_" + shape, 64, 64, [&](cairo_t* cr) {
            tilePath(cr, shape, 32, 22);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
        }) && ok;
        const json tile = {{"name", shape},
                           {"position", {-8.0, 4.0, 0.0}},
                           {"sprite", {{"image", "art/tile_" + shape}, {"ppu", 100}, {"order", -10}}}};
        ok = writeJson(tile, dir + "/templates/tiles/" + shape + ".json") && ok;
    }
    return ok;
}

// ---- UI buttons -----------------------------------------------------------------------------------------------

constexpr int kButton = 192;

void buttonFace(cairo_t* cr, Rgb colour) {
    const double c = kButton / 2.0, r = kButton * 0.44;
    cairo_arc(cr, c, c + 6, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0.2, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c - r, 0, c + r);
    const Rgb top = mix(colour, hex(0xffffff), 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, colour.r, colour.g, colour.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void whiteGlyph(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

void arrowGlyph(cairo_t* cr, bool right) {
    whiteGlyph(cr);
    cairo_save(cr);
    if (!right) {
        cairo_translate(cr, kButton, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_set_line_width(cr, 22);
    cairo_move_to(cr, 58, 96);
    cairo_line_to(cr, 128, 96);
    cairo_stroke(cr);
    cairo_move_to(cr, 100, 58);
    cairo_line_to(cr, 140, 96);
    cairo_line_to(cr, 100, 134);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void playGlyph(cairo_t* cr) {
    whiteGlyph(cr);
    cairo_move_to(cr, 74, 54);
    cairo_line_to(cr, 144, 96);
    cairo_line_to(cr, 74, 138);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void checkGlyph(cairo_t* cr) {
    whiteGlyph(cr);
    cairo_set_line_width(cr, 24);
    cairo_move_to(cr, 54, 98);
    cairo_line_to(cr, 84, 128);
    cairo_line_to(cr, 140, 66);
    cairo_stroke(cr);
}

void crossGlyph(cairo_t* cr) {
    whiteGlyph(cr);
    cairo_set_line_width(cr, 24);
    cairo_move_to(cr, 64, 64);
    cairo_line_to(cr, 128, 128);
    cairo_move_to(cr, 128, 64);
    cairo_line_to(cr, 64, 128);
    cairo_stroke(cr);
}

// Round arrows; with the small triangle inside it reads as "keeps going by itself".
void circleArrowGlyph(cairo_t* cr, bool withPlay) {
    whiteGlyph(cr);
    cairo_set_line_width(cr, 16);
    cairo_arc(cr, 96, 96, 46, -M_PI * 0.35, M_PI * 1.45);
    cairo_stroke(cr);
    const double a = -M_PI * 0.35, x = 96 + 46 * std::cos(a), y = 96 + 46 * std::sin(a);
    cairo_move_to(cr, x - 22, y - 12);
    cairo_line_to(cr, x + 10, y - 6);
    cairo_line_to(cr, x - 2, y + 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (withPlay) {
        cairo_move_to(cr, 84, 76);
        cairo_line_to(cr, 114, 96);
        cairo_line_to(cr, 84, 116);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void slash(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 22);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 142, 142);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 12);
    setColour(cr, hex(0xe53935));
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 142, 142);
    cairo_stroke(cr);
}

struct Button {
    const char* name;
    unsigned colour;
    const char* icon;                 // emoji in the middle, or empty for a drawn glyph
    std::function<void(cairo_t*)> glyph;
    bool crossed = false;             // a red slash: "off"
};

const std::vector<Button>& buttons() {
    static const std::vector<Button> list = {
        {"play", 0x43c04a, "", playGlyph},
        {"menu", 0x42a5f5, "house", {}},
        {"next", 0xff9800, "", [](cairo_t* cr) { arrowGlyph(cr, true); }},
        {"back", 0xff9800, "", [](cairo_t* cr) { arrowGlyph(cr, false); }},
        {"random", 0xab47bc, "game-die", {}},
        {"album", 0xec407a, "framed-picture", {}},
        {"options", 0x5c6bc0, "gear", {}},
        {"starpuzzle", 0x7c4dff, "glowing-star", {}},
        {"music_on", 0x26a69a, "musical-notes", {}},
        {"music_off", 0xef9a9a, "musical-notes", {}, true},
        {"sound_on", 0x29b6f6, "speaker-high-volume", {}},
        {"sound_off", 0xef9a9a, "muted-speaker", {}},
        {"erase", 0xef5350, "wastebasket", {}},
        {"quit", 0xef5350, "door", {}},
        {"yes", 0x43c04a, "", checkGlyph},
        {"no", 0xef5350, "", crossGlyph},
        {"baby", 0xf48fb1, "baby", {}},
        {"kid", 0x64b5f6, "child", {}},
        {"auto", 0x26c6da, "", [](cairo_t* cr) { circleArrowGlyph(cr, true); }},
        {"restart", 0xffa726, "", [](cairo_t* cr) { circleArrowGlyph(cr, false); }},
        {"privacy", 0x66bb6a, "shield", {}},
        {"rate", 0xf06292, "star", {}},
        {"close", 0x78909c, "", crossGlyph},
    };
    return list;
}

bool uiImages(const IconSet& icons, const std::string& dir) {
    bool ok = true;
    for (const Button& b : buttons())
        ok = drawImage(dir + "/ui/" + b.name, kButton, kButton, [&](cairo_t* cr) {
            buttonFace(cr, hex(b.colour));
            if (b.glyph) b.glyph(cr);
            else icons.drawCentred(cr, b.icon, 96, 96, 112);
            if (std::string(b.name) == "rate") icons.drawCentred(cr, "red-heart", 128, 124, 56);
            if (b.crossed) slash(cr);
        }) && ok;
    ok = drawImage(dir + "/ui/panel", 512, 384, [&](cairo_t* cr) {
        roundedRect(cr, 8, 14, 496, 362, 48);
        cairo_set_source_rgba(cr, 0, 0, 0.2, 0.2);
        cairo_fill(cr);
        roundedRect(cr, 8, 6, 496, 362, 48);
        fillVertical(cr, 8, 6, 496, 362, hex(0xfffdf2), hex(0xffeec2));
        roundedRect(cr, 8, 6, 496, 362, 48);
        setColour(cr, hex(0xffb74d));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }) && ok;
    return drawImage(dir + "/ui/ring", 256, 256, [&](cairo_t* cr) {
        cairo_arc(cr, 128, 128, 108, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 28);
        cairo_stroke(cr);
    }) && ok;
}

}  // namespace

const std::vector<std::string>& tileShapes() {
    static const std::vector<std::string> shapes = {"circle", "star", "heart", "square", "triangle", "diamond", "flower"};
    return shapes;
}

const std::vector<ArtworkGroup>& artworkGroups() {
    static const std::vector<ArtworkGroup> groups = {
        {"stars", "art/starPuzel.png", stars},
        {"animals", "art/ball.png", animals},
        {"effects", "art/fx_newimage.png", effects},
        {"title", "art/album_locked.png", titleAndAlbum},
        {"tiles", "templates/tiles/flower.json", tiles},
        {"ui", "ui/ring.png", uiImages},
    };
    return groups;
}

}  // namespace art
