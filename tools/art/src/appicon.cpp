// The game's own icon for launchers and the home screen: a puzzle piece and a glowing star on a night-blue
// rounded square, as a scalable SVG and as PNGs at the sizes desktops and web app manifests ask for.
#include "artwork.h"

#include "canvas.h"

#include <cairo-svg.h>
#include <filesystem>

namespace art {

namespace {

constexpr double kDesign = 512;   // the icon is drawn on a 512-unit square and scaled to each output

// The face of the icon. A maskable icon keeps everything that matters inside the middle 80 %, since the
// home screen may cut it to a circle; it therefore fills the whole square and draws its subjects smaller.
void drawIcon(cairo_t* cr, const IconSet& icons, bool maskable) {
    const double inset = maskable ? 0 : 24, radius = maskable ? 0 : 104;
    fillRoundedVertical(cr, inset, inset, kDesign - 2 * inset, kDesign - 2 * inset, radius, hex(0x2f4470), hex(0x1b2a4a));
    const double k = maskable ? 0.78 : 1.0, c = kDesign / 2;
    icons.drawCentred(cr, "puzzle-piece", c - 40 * k, c + 40 * k, 300 * k);
    icons.drawCentred(cr, "glowing-star", c + 100 * k, c - 104 * k, 190 * k);
}

bool writePng(const IconSet& icons, const std::string& path, int size, bool maskable) {
    Surface s = makeSurface(size, size);
    Context cr = makeContext(s);
    cairo_scale(cr.get(), size / kDesign, size / kDesign);
    drawIcon(cr.get(), icons, maskable);
    return savePng(s, path, false);
}

bool writeSvg(const IconSet& icons, const std::string& path) {
    Surface s(cairo_svg_surface_create(path.c_str(), kDesign, kDesign));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return false;
    Context cr = makeContext(s);
    drawIcon(cr.get(), icons, false);
    cr.reset();
    cairo_surface_finish(s.get());
    return cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool bakeAppIcon(const IconSet& icons, const std::string& dataDir) {
    const std::string dir = dataDir + "/icons";
    std::filesystem::create_directories(dir);
    return writeSvg(icons, dir + "/starry-jigsaw.svg") && writePng(icons, dir + "/starry-jigsaw-192.png", 192, false) &&
           writePng(icons, dir + "/starry-jigsaw-maskable-512.png", 512, true) &&
           writePng(icons, dir + "/starry-jigsaw-512.png", 512, false) &&
           writePng(icons, dir + "/starry-jigsaw-256.png", 256, false);
}

}  // namespace art
