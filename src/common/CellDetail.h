// How much of a picture a cell holds: the spread of its brightness plus the strength of its edges. The five
// cells a child puts back are the ones with the most, so that they carry the subject rather than the sky.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace cells {

// A rectangle of 4-byte pixels; red, green and blue give each channel's byte within a pixel, so the same
// measure reads the bake's Cairo surfaces and the game's decoded images.
struct PixelRect {
    const uint8_t* pixels = nullptr;
    int stride = 0;                 // bytes from one row to the next
    int x = 0, y = 0, width = 0, height = 0;
    int red = 0, green = 1, blue = 2;
};

inline double brightness(const PixelRect& r, int x, int y) {
    const uint8_t* p = r.pixels + size_t(y) * size_t(r.stride) + size_t(x) * 4;
    return (0.2126 * p[r.red] + 0.7152 * p[r.green] + 0.0722 * p[r.blue]) / 255.0;
}

// The standard deviation of brightness over the rectangle plus the mean absolute step to the right and
// downward neighbours: a flat sky scores near 0, an animal with its outline and markings scores high.
inline double detail(const PixelRect& r) {
    if (r.width < 2 || r.height < 2) return 0;
    const double n = double(r.width) * r.height;
    double sum = 0, steps = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const double v = brightness(r, x, y);
            sum += v;
            if (x + 1 < r.x + r.width) steps += std::abs(brightness(r, x + 1, y) - v);
            if (y + 1 < r.y + r.height) steps += std::abs(brightness(r, x, y + 1) - v);
        }
    // The spread from the mean in a second pass: the one-pass formula leaves rounding dust on a flat cell.
    const double mean = sum / n;
    double squares = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) squares += (brightness(r, x, y) - mean) * (brightness(r, x, y) - mean);
    return std::sqrt(squares / n) + steps / n;
}

// The `count` cells with the most detail, in cell order; of two cells with equal detail the earlier wins,
// so the choice is the same on every machine.
inline std::vector<int> mostDetailed(const std::vector<double>& detailOfCell, int count) {
    std::vector<int> order(detailOfCell.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return detailOfCell[size_t(a)] > detailOfCell[size_t(b)]; });
    order.resize(size_t(std::clamp(count, 0, int(order.size()))));
    std::sort(order.begin(), order.end());
    return order;
}

}  // namespace cells
