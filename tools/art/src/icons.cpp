// The emoji icon set the pictures are made of: loads the Iconify JSON and draws icons with librsvg.
// Iconify stores only the inner SVG body, so each draw wraps it in an <svg> with the set's view box.
#include "icons.h"

#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

namespace art {

IconSet::IconSet(const std::string& jsonPath) {
    std::ifstream in(jsonPath);
    nlohmann::json set = nlohmann::json::parse(in, nullptr, false);
    if (!in || set.is_discarded() || !set.contains("icons")) {
        std::fprintf(stderr, "artbake: cannot read the icon set %s (run npm ci in tools/art)\n", jsonPath.c_str());
        return;
    }
    width_ = set.value("width", 16.0);
    height_ = set.value("height", 16.0);
    for (auto& [name, icon] : set["icons"].items())
        if (icon.contains("body")) bodies_[name] = icon["body"].get<std::string>();
    if (!set.contains("aliases")) return;
    for (const auto& [name, alias] : set["aliases"].items()) {
        auto parent = bodies_.find(alias.value("parent", std::string()));
        if (parent != bodies_.end()) bodies_[name] = parent->second;
    }
}

namespace {

// Inserts `prefix` after every occurrence of `marker` (an id attribute or a reference to one).
void prefixAfter(std::string& text, const std::string& marker, const std::string& prefix) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + marker.size() + prefix.size()))
        text.insert(at + marker.size(), prefix);
}

}  // namespace

// Element ids are prefixed with the icon's name so gradients of different icons can never collide.
std::string IconSet::svgFor(const std::string& name) const {
    const std::string prefix = name + "-";
    std::string body = bodies_.at(name);
    for (const char* marker : {"id=\"", "url(#", "href=\"#"}) prefixAfter(body, marker, prefix);
    char head[256];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                  "width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\">",
                  width_, height_, width_, height_);
    return head + body + "</svg>";
}

void IconSet::draw(cairo_t* cr, const std::string& name, double x, double y, double size, bool mirror) const {
    if (!has(name)) {
        std::fprintf(stderr, "artbake: icon '%s' is not in the set; left out\n", name.c_str());
        return;
    }
    const std::string svg = svgFor(name);
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        std::fprintf(stderr, "artbake: icon '%s' does not parse: %s\n", name.c_str(), error ? error->message : "?");
        if (error) g_error_free(error);
        return;
    }
    cairo_save(cr);
    if (mirror) {
        cairo_translate(cr, 2 * x + size, 0);
        cairo_scale(cr, -1, 1);
    }
    const RsvgRectangle viewport{x, y, size, size};
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        std::fprintf(stderr, "artbake: icon '%s' does not render: %s\n", name.c_str(), error ? error->message : "?");
        if (error) g_error_free(error);
    }
    cairo_restore(cr);
    g_object_unref(handle);
}

void IconSet::drawCentred(cairo_t* cr, const std::string& name, double cx, double cy, double size,
                          bool mirror) const {
    draw(cr, name, cx - size / 2, cy - size / 2, size, mirror);
}

}  // namespace art
