// The emoji icon set the pictures are made of: loads the Iconify JSON and draws icons with librsvg.
// One IconSet is loaded per bake and shared read-only between the bake threads.
#pragma once
#include <cairo.h>
#include <map>
#include <string>

namespace art {

class IconSet {
public:
    // Loads the set; on failure logs a line and leaves the set empty (every draw then does nothing).
    explicit IconSet(const std::string& jsonPath);
    bool empty() const { return bodies_.empty(); }
    bool has(const std::string& name) const { return bodies_.count(name) != 0; }

    // Draws the icon into the square (x, y, size) of the current cairo user space; mirror flips it left to right.
    void draw(cairo_t* cr, const std::string& name, double x, double y, double size, bool mirror = false) const;
    // Draws the icon centred on (cx, cy).
    void drawCentred(cairo_t* cr, const std::string& name, double cx, double cy, double size,
                     bool mirror = false) const;

private:
    std::string svgFor(const std::string& name) const;
    std::map<std::string, std::string> bodies_;
    double width_ = 32, height_ = 32;
};

}  // namespace art
