// The detail measure that picks the cells a child puts back: flat cells score nothing, drawn ones more, and
// the choice of cells is stable.
#include "common/CellDetail.h"
#include <gtest/gtest.h>

namespace {

// A square grey image whose brightness at (x, y) is given by shade.
std::vector<uint8_t> greyImage(int size, const std::function<uint8_t(int, int)>& shade) {
    std::vector<uint8_t> pixels(size_t(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int c = 0; c < 3; ++c) pixels[size_t((y * size + x) * 4 + c)] = shade(x, y);
    return pixels;
}

double detailOf(const std::vector<uint8_t>& pixels, int size) {
    return cells::detail({pixels.data(), size * 4, 0, 0, size, size});
}

TEST(CellDetail, RanksFlatBelowGradientBelowChequer) {
    const int n = 8;
    const double flat = detailOf(greyImage(n, [](int, int) { return uint8_t(120); }), n);
    const double gradient = detailOf(greyImage(n, [](int x, int) { return uint8_t(x * 30); }), n);
    const double chequer = detailOf(greyImage(n, [](int x, int y) { return uint8_t((x + y) % 2 ? 255 : 0); }), n);
    EXPECT_NEAR(flat, 0.0, 1e-9);
    EXPECT_GT(gradient, flat);
    EXPECT_GT(chequer, gradient);
}

TEST(CellDetail, ReadsOnlyItsRectangleAndTheGivenChannels) {
    // Left half flat, right half a chequer; red alone carries the chequer in the second image.
    const int n = 8;
    auto halves = greyImage(n, [](int x, int y) { return uint8_t(x < 4 ? 90 : ((x + y) % 2 ? 255 : 0)); });
    EXPECT_NEAR(cells::detail({halves.data(), n * 4, 0, 0, 4, n}), 0.0, 1e-9);
    EXPECT_GT(cells::detail({halves.data(), n * 4, 4, 0, 4, n}), 0.3);
    std::vector<uint8_t> redOnly(size_t(n * n * 4), 0);
    for (int i = 0; i < n * n; ++i) redOnly[size_t(i * 4)] = (i + i / n) % 2 ? 255 : 0;
    EXPECT_NEAR(cells::detail({redOnly.data(), n * 4, 0, 0, n, n, 1, 2, 3}), 0.0, 1e-9);
    EXPECT_GT(cells::detail({redOnly.data(), n * 4, 0, 0, n, n, 0, 1, 2}), 0.0);
}

TEST(CellDetail, ChoosesTheMostDetailedCellsInCellOrder) {
    struct Case { std::vector<double> detail; int count; std::vector<int> chosen; };
    const std::vector<Case> cases{
        {{0.1, 0.9, 0.2, 0.8, 0.3, 0.7, 0.4, 0.6, 0.5, 0.0}, 5, {1, 3, 5, 7, 8}},
        {{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 5, {0, 1, 2, 3, 4}},   // ties: the earlier cells
        {{0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 5, {5, 6, 7, 8, 9}},
        {{0.3, 0.1}, 5, {0, 1}},                                                    // fewer cells than asked
    };
    for (const Case& c : cases) EXPECT_EQ(cells::mostDetailed(c.detail, c.count), c.chosen);
}

}  // namespace
