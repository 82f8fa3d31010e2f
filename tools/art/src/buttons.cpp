// The interface art: round buttons a child can read without words, the dialog panel and the hold ring.
// Each button is a coloured face with a white ring and an emoji or a drawn white glyph.
#include "artwork.h"

#include "drawnimage.h"

#include <cmath>
#include <functional>
#include <vector>

namespace art {

// ---- UI buttons -----------------------------------------------------------------------------------------------

namespace {

constexpr int kButton = 192;   // the design size; each button is drawn at its largest control's size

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

// The lower-case "i" of information: a dot over a stem.
void infoGlyph(cairo_t* cr) {
    whiteGlyph(cr);
    cairo_arc(cr, 96, 56, 15, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 28);
    cairo_move_to(cr, 96, 92);
    cairo_line_to(cr, 96, 140);
    cairo_stroke(cr);
}

// A speaker sounding: a warm yellow box and cone, so "on" shows in colour, with white waves coming out.
void soundingSpeakerGlyph(cairo_t* cr) {
    whiteGlyph(cr);
    cairo_move_to(cr, 50, 78);
    cairo_line_to(cr, 74, 78);
    cairo_line_to(cr, 106, 50);
    cairo_line_to(cr, 106, 142);
    cairo_line_to(cr, 74, 114);
    cairo_line_to(cr, 50, 114);
    cairo_close_path(cr);
    setColour(cr, hex(0xffd54f));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xef6c00));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 11);
    for (double radius : {20.0, 38.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 112, 96, radius, -M_PI / 4, M_PI / 4);
    }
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
    int largest;                      // canvas units of the largest control that shows it (the scenes' sizes)
    unsigned colour;
    const char* icon;                 // emoji in the middle, or empty for a drawn glyph
    std::function<void(cairo_t*)> glyph;
    bool crossed = false;             // a red slash: "off"
};

const std::vector<Button>& buttons() {
    static const std::vector<Button> list = {
        {"play", 300, 0x43c04a, "", playGlyph},
        {"menu", 156, 0x42a5f5, "house", {}},
        {"next", 156, 0xff9800, "", [](cairo_t* cr) { arrowGlyph(cr, true); }},
        {"back", 156, 0xff9800, "", [](cairo_t* cr) { arrowGlyph(cr, false); }},
        {"random", 156, 0xab47bc, "game-die", {}},
        {"album", 180, 0xec407a, "framed-picture", {}},
        {"options", 130, 0x5c6bc0, "gear", {}},
        {"starpuzzle", 180, 0x7c4dff, "glowing-star", {}},
        {"music_on", 170, 0x26a69a, "musical-notes", {}},
        {"music_off", 170, 0xef9a9a, "musical-notes", {}, true},
        {"sound_on", 170, 0x29b6f6, "", soundingSpeakerGlyph},
        {"sound_off", 170, 0xef9a9a, "muted-speaker", {}},
        {"erase", 200, 0xef5350, "wastebasket", {}},
        {"quit", 150, 0xef5350, "door", {}},
        {"yes", 150, 0x43c04a, "", checkGlyph},
        {"no", 150, 0xef5350, "", crossGlyph},
        {"baby", 150, 0xf48fb1, "baby", {}},
        {"kid", 150, 0x64b5f6, "child", {}},
        {"auto", 170, 0x26c6da, "", [](cairo_t* cr) { circleArrowGlyph(cr, true); }},
        {"restart", 156, 0xffa726, "", [](cairo_t* cr) { circleArrowGlyph(cr, false); }},
        {"privacy", 140, 0x66bb6a, "shield", {}},
        {"rate", 150, 0xf06292, "star", {}},
        {"close", 150, 0x78909c, "", crossGlyph},
        {"easytouch", 170, 0xffb74d, "index-pointing-up", {}},
        {"info", 130, 0x5c8df6, "", infoGlyph},
        {"developer", 100, 0xffb300, "globe-with-meridians", {}},
    };
    return list;
}

}  // namespace

bool bakeUi(const IconSet& icons, const std::string& dir) {
    bool ok = true;
    for (const Button& b : buttons())
        ok = drawGrownImage(dir + "/ui/" + b.name, kButton, kButton, interfaceGrow(kButton, kButton, b.largest, b.largest), [&](cairo_t* cr) {
            buttonFace(cr, hex(b.colour));
            if (b.glyph) b.glyph(cr);
            else icons.drawCentred(cr, b.icon, 96, 96, 112);
            if (std::string(b.name) == "rate") icons.drawCentred(cr, "red-heart", 128, 124, 56);
            if (b.crossed) slash(cr);
        }) && ok;
    // The panel stretches to every dialog; drawn at the widest (credits, 1120) and tallest (560) of them.
    ok = drawGrownImage(dir + "/ui/panel", 512, 384, interfaceGrow(512, 384, 1120, 560), [&](cairo_t* cr) {
        roundedRect(cr, 8, 14, 496, 362, 48);
        cairo_set_source_rgba(cr, 0, 0, 0.2, 0.2);
        cairo_fill(cr);
        fillRoundedVertical(cr, 8, 6, 496, 362, 48, hex(0xfffdf2), hex(0xffeec2));
        roundedRect(cr, 8, 6, 496, 362, 48);
        setColour(cr, hex(0xffb74d));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }) && ok;
    // The ring at its largest, the erase hold's 250 units.
    return drawGrownImage(dir + "/ui/ring", 256, 256, interfaceGrow(256, 256, 250, 250), [&](cairo_t* cr) {
        cairo_arc(cr, 128, 128, 108, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 28);
        cairo_stroke(cr);
    }) && ok;
}

}  // namespace art
