// Writing one drawn image: a fresh surface of the given size, painted by a callback, saved as a palette PNG.
// Shared by the art groups; parent folders are made on demand.
#pragma once
#include "canvas.h"
#include "densitysets.h"
#include "icons.h"
#include "output.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace art {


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

// An image designed at w x h drawing units and drawn `grow` times larger (interface art at its largest size).
template <class Paint>
bool drawGrownImage(const std::string& path, int w, int h, Grow grow, Paint paint) {
    return drawImage(path, int(std::ceil(w * grow.x - 1e-9)), int(std::ceil(h * grow.y - 1e-9)), [&](cairo_t* cr) {
        cairo_scale(cr, grow.x, grow.y);
        paint(cr);
    });
}

inline bool iconImage(const IconSet& icons, const std::string& path, const std::string& icon, int size, bool mirror = false) {
    return drawImage(path, size, size, [&](cairo_t* cr) { icons.draw(cr, icon, 0, 0, size, mirror); });
}

}  // namespace art
