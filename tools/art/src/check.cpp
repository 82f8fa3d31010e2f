// The bake's check of the picture art. It reads what the game reads: the baked PNGs of each density set.
#include "check.h"

#include "board.h"
#include "piececells.h"
#include "subjects.h"
#include "platform/internal/image_set.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace art {

namespace {

using namespace board;

// Of the 110 pictures, this many must have targets that hold at least as much detail as the other pieces.
constexpr int kLeastPicturesWithDetail = 105;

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

// One picture in one density set.
Verdict checkPicture(const std::string& dataDir, const sj::ImageSet& set, int n) {
    const double density = sj::scaleOf(set);
    DensityScope scope(density);
    Verdict verdict;
    const std::string name = std::string(set.folder) + " picture " + std::to_string(n);
    const std::string dir = dataDir + "/" + std::string(set.folder) + "/pictures/" + std::to_string(n);
    const std::optional<double> share = targetDetailShare(dir, density, verdict.problems);
    if (!share) return verdict;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%-28s targets hold %.2f x the others' detail", name.c_str(), *share);
    verdict.figures = buffer;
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
