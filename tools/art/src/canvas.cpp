// Drawing surfaces for the art bake: owned cairo surfaces, common shapes, blur and palette PNG output.
// The PNG writer unpremultiplies cairo's pixels and, when asked, quantises them with libimagequant.
#include "canvas.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace art {

namespace {

// Surfaces carry their density as cairo's device scale, so drawing code works in drawing units
// while blur and straightRgba go over the raw pixels. DensityScope sets a density for its own
// thread, makeSurface reads it, and densityOf later takes it from the surface itself, so a surface
// keeps its size in units after the scope ends. Saving goes from savePng through straightRgba,
// then through libimagequant if asked, to writePng.
thread_local double gDensity = 1.0;

// One axis is enough because makeSurface gives both axes the same scale.
double densityOf(const Surface& s) {
    double x = 1, y = 1;
    cairo_surface_get_device_scale(s.get(), &x, &y);
    return x;
}

int pixelWidth(const Surface& s) { return cairo_image_surface_get_width(s.get()); }
int pixelHeight(const Surface& s) { return cairo_image_surface_get_height(s.get()); }

}  // namespace

// The earlier density is kept so that scopes can nest; they must end in reverse order, on the
// thread that made them.
DensityScope::DensityScope(double density) : previous_(gDensity) { gDensity = density; }
DensityScope::~DensityScope() { gDensity = previous_; }

Surface makeSurface(int width, int height) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::lround(width * gDensity)),
                                         int(std::lround(height * gDensity))));
    cairo_surface_set_device_scale(s.get(), gDensity, gDensity);
    return s;
}

Context makeContext(const Surface& surface) { return Context(cairo_create(surface.get())); }
// Rounding undoes the rounding in makeSurface: 5 units at density 1.5 make 8 pixels, and 8 / 1.5 =
// 5.33 reads as 5 again.
int widthOf(const Surface& s) { return int(std::lround(pixelWidth(s) / densityOf(s))); }
int heightOf(const Surface& s) { return int(std::lround(pixelHeight(s) / densityOf(s))); }

Rgb hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside that range overshoot the
// two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is capped at half the shorter side so the corners cannot overlap: 100 x 40 with
    // radius 48 gets 20, which makes the ends half circles.
    const double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path cairo_arc would draw a line from the current point to the start of
    // the first corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate, so five points step by 36 degrees. The quarter turn back
        // puts the first tip straight up, as y grows downwards.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

// The scale is undone before the caller strokes, so the line keeps an even width; the path itself
// survives the restore. Neither radius may be zero, because cairo rejects a scale of zero and puts
// the context into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    // The two curves mirror each other about cx, so a change to a control point here needs the
    // same change in the next curve.
    cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.1, cx - s * 1.0, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.05, cx + s * 1.25, cy + s * 0.1, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(p);
}

void fillRoundedVertical(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top, Rgb bottom) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, radius);
    // Clipping also clears the path, so the rectangle that fillVertical adds is filled alone; the
    // restore then lifts the clip.
    cairo_clip(cr);
    fillVertical(cr, x, y, w, h, top, bottom);
    cairo_restore(cr);
}

namespace {

// One box pass along rows (step 1) or columns (step = stride in pixels), each channel separately.
void boxPass(uint32_t* px, int count, int lines, int along, int across, int radius) {
    std::vector<uint32_t> line(static_cast<size_t>(count));
    for (int l = 0; l < lines; ++l) {
        uint32_t* base = px + static_cast<ptrdiff_t>(l) * across;
        // The line is copied first because the results overwrite it in place, and later windows
        // still need the old values of earlier pixels.
        for (int i = 0; i < count; ++i) line[i] = base[static_cast<ptrdiff_t>(i) * along];
        for (int i = 0; i < count; ++i) {
            uint32_t sum[4] = {0, 0, 0, 0};
            int n = 0;
            // The window is cut at the ends and n counts only what is inside, so edges do not
            // darken: with radius 3 the first pixel of a long line averages 4 pixels, one in the
            // middle 7.
            for (int k = std::max(0, i - radius); k <= std::min(count - 1, i + radius); ++k, ++n)
                for (int c = 0; c < 4; ++c) sum[c] += (line[k] >> (8 * c)) & 0xff;
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) out |= (sum[c] / n) << (8 * c);
            base[static_cast<ptrdiff_t>(i) * along] = out;
        }
    }
}

}  // namespace

void blur(const Surface& s, int radius) {
    cairo_surface_flush(s.get());
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.get()));
    const int w = pixelWidth(s), h = pixelHeight(s);
    // Rows may be padded, so the step between them comes from the stride, turned from bytes into
    // pixels, and not from the width.
    const int stride = cairo_image_surface_get_stride(s.get()) / 4;
    // The radius follows the density so the blur looks equally wide in each set: 6 units at
    // density 0.5 are 3 pixels. It is at least 1, so even a radius of 0 blurs a little.
    const int scaledRadius = std::max(1, int(std::lround(radius * densityOf(s))));
    // Three box passes in a row come close to a Gaussian blur.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(px, w, h, 1, stride, scaledRadius);
        boxPass(px, h, w, stride, 1, scaledRadius);
    }
    // Cairo must be told that the pixels changed behind its back, just as the flush above had to
    // finish its own drawing first.
    cairo_surface_mark_dirty(s.get());
}

Surface mirrored(const Surface& s) {
    Surface out = makeSurface(widthOf(s), heightOf(s));
    Context cr = makeContext(out);
    // The exact width is used and not widthOf: 8 pixels at density 1.5 are 5.33 units, and moving
    // by the rounded 5 would shift the image by half a pixel.
    cairo_translate(cr.get(), pixelWidth(s) / densityOf(s), 0);
    cairo_scale(cr.get(), -1, 1);
    cairo_set_source_surface(cr.get(), s.get(), 0, 0);
    cairo_paint(cr.get());
    return out;
}

Surface scaled(const Surface& s, int width, int height) {
    Surface out = makeSurface(width, height);
    Context cr = makeContext(out);
    cairo_scale(cr.get(), double(width) / widthOf(s), double(height) / heightOf(s));
    cairo_set_source_surface(cr.get(), s.get(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BEST);
    cairo_paint(cr.get());
    return out;
}

namespace {

// Cairo stores premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
std::vector<unsigned char> straightRgba(const Surface& s) {
    cairo_surface_flush(s.get());
    const int w = pixelWidth(s), h = pixelHeight(s);
    const int stride = cairo_image_surface_get_stride(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned char* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Shifts of 16, 8 and 0 pick red, green and blue from the whole word, so the byte
                // order of the machine does not matter.
                const unsigned v = (p >> (16 - 8 * c)) & 0xff;
                // Half of alpha is added to round to nearest: 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
                o[c] = a == 0 ? 0 : static_cast<unsigned char>(std::min(255u, (v * 255 + a / 2) / a));
            }
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return rgba;
}

// Frees the writer and closes the file on each way out of writePng, including returns before
// either was made.
struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& pixels,
              const liq_palette* palette) {
    PngFile f;
    f.file = std::fopen(path.c_str(), "wb");
    if (!f.file) {
        std::fprintf(stderr, "artbake: cannot write %s\n", path.c_str());
        return false;
    }
    f.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    f.info = png_create_info_struct(f.png);
    // libpng has no error handler here, so a failure jumps back to this point; returning from it
    // lets f clean up.
    if (setjmp(png_jmpbuf(f.png))) {
        std::fprintf(stderr, "artbake: PNG error writing %s\n", path.c_str());
        return false;
    }
    png_init_io(f.png, f.file);
    png_set_compression_level(f.png, 9);
    if (palette) {
        png_set_IHDR(f.png, f.info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> colours(palette->count);
        // PNG keeps the palette's alpha apart from its colours, so both lists must use the same
        // index for an entry.
        std::vector<png_byte> alphas(palette->count);
        for (unsigned i = 0; i < palette->count; ++i) {
            colours[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
            alphas[i] = palette->entries[i].a;
        }
        png_set_PLTE(f.png, f.info, colours.data(), static_cast<int>(colours.size()));
        png_set_tRNS(f.png, f.info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else {
        png_set_IHDR(f.png, f.info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    png_write_info(f.png, f.info);
    // A palette image has one index byte per pixel, full colour has four bytes.
    const size_t rowBytes = palette ? static_cast<size_t>(w) : static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        png_write_row(f.png, const_cast<png_bytep>(&pixels[static_cast<size_t>(y) * rowBytes]));
    png_write_end(f.png, f.info);
    return true;
}

}  // namespace

bool savePng(const Surface& s, const std::string& path, bool quantise) {
    const int w = pixelWidth(s), h = pixelHeight(s);
    std::vector<unsigned char> rgba = straightRgba(s);
    if (!quantise) return writePng(path, w, h, rgba, nullptr);

    liq_attr* attr = liq_attr_create();
    // 90 is the quality aimed for and 60 the floor; if the palette cannot reach 60, quantising
    // fails and the full-colour branch below runs.
    liq_set_quality(attr, 60, 90);
    liq_set_speed(attr, 4);
    // The image refers to the pixels in rgba without copying them, so rgba must stay alive and
    // unchanged until the image is destroyed.
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), w, h, 0);
    liq_result* result = nullptr;
    bool ok;
    if (liq_image_quantize(image, attr, &result) == LIQ_OK) {
        liq_set_dithering_level(result, 0.3f);   // enough against banding in skies; more costs file size
        std::vector<unsigned char> indices(static_cast<size_t>(w) * h);
        liq_write_remapped_image(result, image, indices.data(), indices.size());
        // The palette is fetched after remapping, which may still adjust it, and it belongs to the
        // result, so the file is written before the result is destroyed.
        ok = writePng(path, w, h, indices, liq_get_palette(result));
        liq_result_destroy(result);
    } else {
        ok = writePng(path, w, h, rgba, nullptr);  // quality floor not reachable: keep full colour
    }
    liq_image_destroy(image);
    liq_attr_destroy(attr);
    return ok;
}

}  // namespace art
