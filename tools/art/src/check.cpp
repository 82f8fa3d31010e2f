// The bake's check of the picture art. It reads what the game reads: the baked PNGs of each density set and
// the templates that say which cell each piece is; the holes' lines are found again from the picture's cut.
#include "check.h"

#include "board.h"
#include "common/FocusRing.h"
#include "contrast.h"
#include "holeline.h"
#include "jigsaw.h"
#include "piececells.h"
#include "subjects.h"
#include "platform/internal/image_set.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace art {

namespace {

using namespace board;
using contrast::Vision;

// Of the 110 pictures, this many must have targets that hold at least as much detail as the other pieces.
constexpr int kLeastPicturesWithDetail = 105;
constexpr size_t kVisionCount = contrast::kVisions.size();
using PerVision = std::array<double, kVisionCount>;

// Where the line's tones and what lies beside it are read, across the line, in board pixels from its middle.
constexpr double kRimAt = holeline::kCoreWidth / 2 + holeline::kRimWidth / 2;
constexpr double kBesideAt = holeline::kCoreWidth / 2 + holeline::kRimWidth + 4;

struct Problems {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
};

// What the check found in one picture of one density set.
struct Verdict {
    std::string figures;   // the picture's line of figures, empty when its images could not be read
    Problems problems;
    bool enoughDetail = false;
};

std::optional<Surface> load(const std::string& path, double density, Problems& problems) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        problems.add("cannot read " + path);
        return std::nullopt;
    }
    cairo_surface_set_device_scale(s.get(), density, density);
    return s;
}

// A pixel of an image, unpremultiplied, read between pixel centres at a point in drawing units.
struct Sample {
    Rgb colour;
    double alpha;
};

Sample sampleAt(const Surface& s, double x, double y) {
    double density = 1, unused = 1;
    cairo_surface_get_device_scale(s.get(), &density, &unused);
    const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    const double px = x * density - 0.5, py = y * density - 0.5;
    const int x0 = int(std::floor(px)), y0 = int(std::floor(py));
    const double fx = px - x0, fy = py - y0;
    double sum[4] = {0, 0, 0, 0};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int cx = std::clamp(x0 + dx, 0, w - 1), cy = std::clamp(y0 + dy, 0, h - 1);
            const double weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            const unsigned char* p = data + size_t(cy) * size_t(stride) + size_t(cx) * 4;
            for (int c = 0; c < 4; ++c) sum[c] += weight * p[c];
        }
    const double alpha = sum[3] / 255;
    if (alpha <= 0) return {{0, 0, 0}, 0};
    return {{sum[2] / 255 / alpha, sum[1] / 255 / alpha, sum[0] / 255 / alpha}, alpha};
}

// The cell a template's child lies on at home, or -1.
int cellOf(const nlohmann::json& child) {
    const nlohmann::json position = child.value("position", nlohmann::json::array());
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() || !position[1].is_number()) return -1;
    return cellAtHome(position[0].get<double>(), position[1].get<double>());
}

// Which cell each piece is, from the picture's template.
std::optional<PieceCells> cellsOfTemplate(const std::string& path, Problems& problems) {
    std::ifstream in(path);
    const nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
    PieceCells cells{};
    cells.fill(-1);
    const nlohmann::json children = t.is_object() ? t.value("children", nlohmann::json::array()) : nlohmann::json::array();
    for (const nlohmann::json& child : children)
        for (int k = 0; child.is_object() && k < kPieces; ++k)
            if (child.value("name", "") == "piece" + std::to_string(k)) cells[size_t(k)] = cellOf(child);
    if (std::count(cells.begin(), cells.end(), -1) > 0) {
        problems.add(path + " does not place all ten pieces on cells of the board");
        return std::nullopt;
    }
    return cells;
}

// How many times the detail of the other pieces the pieces with targets hold, read inside each piece's cell.
std::optional<double> targetDetailShare(const std::string& dir, double density, Problems& problems) {
    double targets = 0, others = 0;
    for (int k = 0; k < kPieces; ++k) {
        std::optional<Surface> piece = load(dir + "/piece" + std::to_string(k) + ".png", density, problems);
        if (!piece) return std::nullopt;
        (k < kTargetPieces ? targets : others) += detailIn(*piece, kMarginPix, kMarginPix, kCellPixW, kCellPixH);
    }
    return others > 0 ? targets / others : 1.0;
}

// A point of a hole's line in the shadow's drawing units, with the unit normal across the line there.
struct LinePoint {
    double x, y, nx, ny;
};

// The holes' outlines on a surface of the shadow's size, in board pixels.
Context outlinesOnShadow(const Surface& s, const Cut& cut, const PieceCells& cells) {
    Context ctx = makeContext(s);
    cairo_translate(ctx.get(), kShadowPad, kShadowPad);
    cairo_scale(ctx.get(), kShadowPpu / kPpu, kShadowPpu / kPpu);
    for (int k = 0; k < kTargetPieces; ++k) cut.outline(ctx.get(), cells[size_t(k)]);
    return ctx;
}

std::vector<LinePoint> holeLinePoints(const Surface& shadow, const Cut& cut, const PieceCells& cells) {
    Context ctx = outlinesOnShadow(shadow, cut, cells);
    cairo_path_t* path = cairo_copy_path_flat(ctx.get());
    const double scale = kShadowPpu / kPpu;
    std::vector<LinePoint> points;
    Point start{0, 0}, at{0, 0};
    auto walk = [&](Point to) {
        const double dx = to.x - at.x, dy = to.y - at.y, length = std::hypot(dx, dy);
        for (double s = 0; s < length; s += 1.0 / scale)
            points.push_back({kShadowPad + (at.x + dx * s / length) * scale, kShadowPad + (at.y + dy * s / length) * scale,
                              -dy / length, dx / length});
        at = to;
    };
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& d = path->data[i];
        if (d.header.type == CAIRO_PATH_MOVE_TO) start = at = {path->data[i + 1].point.x, path->data[i + 1].point.y};
        else if (d.header.type == CAIRO_PATH_LINE_TO) walk({path->data[i + 1].point.x, path->data[i + 1].point.y});
        else if (d.header.type == CAIRO_PATH_CLOSE_PATH) walk(start);
    }
    cairo_path_destroy(path);
    return points;
}

// Where the holes' lines lie, a little wider than drawn: what lies beside a line where another one meets it
// is that other line, not the picture.
Surface holeLineFootprint(const Surface& shadow, const Cut& cut, const PieceCells& cells) {
    Surface footprint = makeSurface(widthOf(shadow), heightOf(shadow));
    Context ctx = outlinesOnShadow(footprint, cut, cells);
    cairo_set_line_width(ctx.get(), 2 * (kBesideAt - 2));
    cairo_stroke(ctx.get());
    return footprint;
}

// The lowest contrast, over the line and its two sides, of the better of the line's two tones against what
// lies beside it; a side off the board (where the glow fades out) or on another line does not count.
PerVision holeLineContrast(const Surface& shadow, const Cut& cut, const PieceCells& cells) {
    PerVision least;
    least.fill(21);
    const double scale = kShadowPpu / kPpu;
    const Surface footprint = holeLineFootprint(shadow, cut, cells);
    for (const LinePoint& p : holeLinePoints(shadow, cut, cells)) {
        const Sample core = sampleAt(shadow, p.x, p.y);
        for (int side : {-1, 1}) {
            auto across = [&](const Surface& s, double boardPixels) {
                return sampleAt(s, p.x + p.nx * side * boardPixels * scale, p.y + p.ny * side * boardPixels * scale);
            };
            const Sample rim = across(shadow, kRimAt), beside = across(shadow, kBesideAt);
            if (beside.alpha < 0.98 || across(footprint, kBesideAt).alpha > 0) continue;
            for (size_t v = 0; v < kVisionCount; ++v) {
                const Vision vision = contrast::kVisions[v];
                const double under = contrast::luminance(beside.colour, vision);
                const double best = std::max(contrast::ratio(contrast::luminance(core.colour, vision), under),
                                             contrast::ratio(contrast::luminance(rim.colour, vision), under));
                least[v] = std::min(least[v], best);
            }
        }
    }
    return least;
}

Rgb rgbOf(sj::Color c) { return {c.r, c.g, c.b}; }

// The lowest contrast of the better of the focus ring's two tones against any opaque colour of the images.
PerVision focusRingContrast(const std::vector<const Surface*>& images) {
    std::set<uint32_t> colours;
    for (const Surface* s : images) {
        cairo_surface_flush(s->get());
        const int w = cairo_image_surface_get_width(s->get()), h = cairo_image_surface_get_height(s->get());
        const int stride = cairo_image_surface_get_stride(s->get());
        const unsigned char* data = cairo_image_surface_get_data(s->get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
                if (argb >> 24 == 0xff) colours.insert(argb);
            }
    }
    PerVision least;
    least.fill(21);
    for (size_t v = 0; v < kVisionCount; ++v) {
        const Vision vision = contrast::kVisions[v];
        const double outer = contrast::luminance(rgbOf(FocusRing::outerColour), vision);
        const double inner = contrast::luminance(rgbOf(FocusRing::innerColour), vision);
        for (uint32_t argb : colours) {
            const Rgb c{((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0};
            const double under = contrast::luminance(c, vision);
            least[v] = std::min(least[v], std::max(contrast::ratio(outer, under), contrast::ratio(inner, under)));
        }
    }
    return least;
}

std::string figures(const PerVision& least) {
    std::string out;
    char buffer[48];
    for (size_t v = 0; v < kVisionCount; ++v) {
        std::snprintf(buffer, sizeof buffer, " %s %.1f", std::string(contrast::nameOf(contrast::kVisions[v])).c_str(), least[v]);
        out += buffer;
    }
    return out;
}

void judgeContrast(const std::string& what, const PerVision& least, Problems& problems) {
    for (size_t v = 0; v < kVisionCount; ++v)
        if (least[v] < contrast::kLeast) {
            char buffer[160];
            std::snprintf(buffer, sizeof buffer, "%s: at worst %.2f:1 against the picture (at least %.0f:1), %s", what.c_str(),
                          least[v], contrast::kLeast, std::string(contrast::nameOf(contrast::kVisions[v])).c_str());
            problems.add(buffer);
        }
}

// One picture in one density set.
Verdict checkPicture(const std::string& dataDir, const sj::ImageSet& set, int n) {
    const double density = sj::scaleOf(set);
    DensityScope scope(density);
    Verdict verdict;
    Problems& problems = verdict.problems;
    const std::string name = std::string(set.folder) + " picture " + std::to_string(n);
    const std::string dir = dataDir + "/" + std::string(set.folder) + "/pictures/" + std::to_string(n);
    const std::optional<PieceCells> cells = cellsOfTemplate(dataDir + "/templates/obrazek" + std::to_string(n) + ".json", problems);
    const std::optional<double> share = targetDetailShare(dir, density, problems);
    const std::optional<Surface> shadow = load(dir + "/cien.png", density, problems);
    const std::optional<Surface> all = load(dir + "/all.png", density, problems);
    if (!cells || !share || !shadow || !all) return verdict;
    const PerVision line = holeLineContrast(*shadow, Cut{unsigned(n)}, *cells);
    const PerVision ring = focusRingContrast({&*shadow, &*all});
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%-28s targets hold %.2f x the others' detail; hole lines at least%s; focus ring at least%s",
                  name.c_str(), *share, figures(line).c_str(), figures(ring).c_str());
    verdict.figures = buffer;
    judgeContrast(name + ", the hole lines", line, problems);
    judgeContrast(name + ", the focus ring", ring, problems);
    verdict.enoughDetail = *share >= 1.0;
    return verdict;
}

// Every picture of one set, a few at a time.
std::vector<Verdict> checkSet(const std::string& dataDir, const sj::ImageSet& set) {
    std::vector<Verdict> verdicts(static_cast<size_t>(kPictureCount));
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int n = next++; n < kPictureCount; n = next++) verdicts[size_t(n)] = checkPicture(dataDir, set, n);
    };
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++t) pool.emplace_back(worker);
    pool.clear();
    return verdicts;
}

}  // namespace

int checkPictures(const std::string& dataDir) {
    Problems problems;
    for (const sj::ImageSet& set : sj::imageSets) {
        int withDetail = 0;
        for (const Verdict& v : checkSet(dataDir, set)) {
            if (!v.figures.empty()) std::printf("%s\n", v.figures.c_str());
            for (const std::string& line : v.problems.lines) problems.add(line);
            withDetail += v.enoughDetail ? 1 : 0;
        }
        std::printf("%s: in %d of %d pictures the targets hold at least as much detail as the others (at least %d)\n",
                    std::string(set.folder).c_str(), withDetail, kPictureCount, kLeastPicturesWithDetail);
        if (withDetail < kLeastPicturesWithDetail)
            problems.add(std::string(set.folder) + ": only " + std::to_string(withDetail) + " of " +
                         std::to_string(kPictureCount) + " pictures have targets with as much detail as the others");
    }
    for (const std::string& line : problems.lines) std::fprintf(stderr, "art check: %s\n", line.c_str());
    return problems.lines.empty() ? 0 : 1;
}

}  // namespace art
