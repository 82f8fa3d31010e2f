// The software renderer's shortcuts: the still layer and the prepared copies must draw what drawing every
// sprite directly draws, follow every change at once, and keep their memory within bounds.
#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include "platform/internal/prepared_images.h"
#include "platform/internal/still_layer.h"
#include "support/sprite_grid.h"

namespace {

using sj::ImageCopy;
using sj::PreparedImages;
using sj::StillLayer;

constexpr int screenW = 320, screenH = 200;
constexpr SDL_Color sky{140, 200, 255, 255};

struct SurfaceFree { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
struct RendererFree { void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); } };

// A picture with soft colour gradients and a transparent rim, like a baked piece.
SDL_Surface* pictureSurface(int w, int h, uint8_t hue) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            uint32_t a = rim ? 0 : 255, r = hue, g = uint32_t(255 * x / w), b = uint32_t(255 * y / h);
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return s;
}

// One software renderer drawing into a surface, with the shortcuts on or off.
struct Screen {
    explicit Screen(bool shortcuts)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, screenW, screenH, 32, SDL_PIXELFORMAT_RGB888)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())), images(sdl.get(), shortcuts), layer(sdl.get(), shortcuts) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        for (int i = 0; i < 3; ++i) {
            std::unique_ptr<SDL_Surface, SurfaceFree> pic(pictureSurface(40 + 20 * i, 30 + 30 * i, uint8_t(60 * i + 40)));
            textures.emplace_back(SDL_CreateTextureFromSurface(sdl.get(), pic.get()));
            SDL_SetTextureBlendMode(textures.back().get(), SDL_BLENDMODE_BLEND);
        }
    }
    // `inHalves`: as the canvas draws its changed rectangles, the frame in two clipped pieces.
    void draw(const std::vector<ImageCopy>& sprites, bool inHalves = false) {
        layer.update(sky, sprites, images);
        if (!inHalves) layer.draw(sky, sprites, images);
        for (SDL_Rect half : {SDL_Rect{0, 0, screenW / 2, screenH}, SDL_Rect{screenW / 2, 0, screenW - screenW / 2, screenH}}) {
            if (!inHalves) break;
            SDL_RenderSetClipRect(sdl.get(), &half);
            layer.draw(sky, sprites, images);
        }
        SDL_RenderSetClipRect(sdl.get(), nullptr);
        SDL_RenderPresent(sdl.get());
        images.endFrame();
    }
    uint32_t pixel(int x, int y) const { return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x]; }

    std::unique_ptr<SDL_Surface, SurfaceFree> surface;
    std::unique_ptr<SDL_Renderer, RendererFree> sdl;
    PreparedImages images;
    StillLayer layer;
    std::vector<sj::TexturePtr> textures;   // last, so they go before the renderer that made them
};

// The share of pixels whose colour differs clearly between the two screens: a sprite out of place, or
// one missing, differs over its whole area; rounding to whole pixels only along the edges.
double clearlyDifferent(const Screen& a, const Screen& b) {
    int count = 0;
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x) {
            uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            int worst = 0;
            for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
            count += worst > 64;
        }
    return double(count) / (screenW * screenH);
}

// A frame of the test scene: `n` sprites of the three pictures in a grid, each placed, sized, turned,
// mirrored and tinted by `shape`, given the frame number.
using Shape = sj::test::SpriteShape;
std::vector<ImageCopy> scene(const Screen& s, int n, int frame, const Shape& shape) { return sj::test::spriteGrid(s.textures, n, frame, shape); }

struct Case { const char* what; int sprites; bool layered; Shape shape; bool inHalves = false; };

TEST(DrawingShortcuts, EveryFrameLooksAsIfEverySpriteWereDrawnDirectly) {
    const Case cases[] = {
        {"still, drawn as baked", 12, true, [](int, int, ImageCopy&) {}},
        {"still, scaled down and up", 12, true, [](int i, int, ImageCopy& c) { c.dst.w *= i % 2 ? 0.6f : 1.4f; c.dst.h *= i % 2 ? 0.6f : 1.3f; }},
        {"still, turned and mirrored", 12, true, [](int i, int, ImageCopy& c) { c.angle = 15.0 * i; c.flip = i % 3 ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL; }},
        {"still, tinted and faded", 12, true, [](int i, int, ImageCopy& c) { c.tint = {255, uint8_t(100 + 10 * i), 255, uint8_t(i % 2 ? 255 : 140)}; }},
        {"the top one moving", 12, true, [](int i, int f, ImageCopy& c) { if (i == 11) c.dst.x += 9.0f * f; }},
        {"the bottom one moving", 12, false, [](int i, int f, ImageCopy& c) { if (i == 0) { c.dst.x += 11.0f * f; c.dst.y += 5.0f * f; } }},
        {"the bottom one moving, drawn in two pieces", 12, false, [](int i, int f, ImageCopy& c) { if (i == 0) c.dst.x += 11.0f * f; }, true},
        {"the top one moving, drawn in two pieces", 12, true, [](int i, int f, ImageCopy& c) { if (i == 11) c.dst.x += 9.0f * f; }, true},
        {"one in the middle changing tint late", 12, true, [](int i, int f, ImageCopy& c) { if (i == 5 && f >= 4) c.tint = {255, 40, 40, 255}; }},
        {"one in the middle growing", 12, false, [](int i, int f, ImageCopy& c) { if (i == 6) { c.dst.w += 4.0f * f; c.dst.h += 3.0f * f; } }},
        {"one in the middle spinning", 12, false, [](int i, int f, ImageCopy& c) { if (i == 7) c.angle = 23.0 * f; }},
        {"fewer than a layer is worth", 4, false, [](int, int, ImageCopy&) {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Screen fast(true), direct(false);
        for (int frame = 0; frame < 8; ++frame) {
            fast.draw(scene(fast, k.sprites, frame, k.shape), k.inHalves);
            direct.draw(scene(direct, k.sprites, frame, k.shape));
            EXPECT_LT(clearlyDifferent(fast, direct), 0.01) << "frame " << frame;
        }
        EXPECT_EQ(fast.layer.holding(), k.layered);
        EXPECT_FALSE(direct.layer.holding());
        EXPECT_EQ(direct.images.count(), 0u);
    }
}

TEST(DrawingShortcuts, TheLayerHoldsOnlyWhatStayedStillAndLetsGoWhenItMoves) {
    Screen s(true);
    int frame = 0;
    auto draw = [&](float bottomX) {   // the top sprite moves every frame, the bottom one when told
        s.draw(scene(s, 12, frame++, [bottomX](int i, int f, ImageCopy& c) {
            if (i == 0) c.dst.x = bottomX;
            if (i == 11) c.dst.y += 3.0f * f;
        }));
    };
    draw(10);
    EXPECT_FALSE(s.layer.holding()) << "one frame says nothing about what stays still";
    draw(10);
    ASSERT_TRUE(s.layer.holding());
    EXPECT_EQ(s.layer.held(), 11u) << "all but the top one, which moved between the two frames";
    draw(10);
    EXPECT_EQ(s.layer.held(), 11u);
    draw(40);
    EXPECT_FALSE(s.layer.holding()) << "the bottom sprite moved: everything above it is drawn again";
    draw(40);
    EXPECT_TRUE(s.layer.holding());
    s.layer.forget();
    EXPECT_FALSE(s.layer.holding());
}

// Sprites that settle one after another above the layer (a burst of particles popping into place, a picture
// that finished fading in) join it once at rest for a few frames, and the screen still looks as if every
// sprite were drawn directly.
TEST(DrawingShortcuts, SpritesComingToRestAboveTheLayerJoinIt) {
    constexpr int count = 21;   // the bottom four never move, sprite i >= 4 stops after frame i - 3, the top one never stops
    Shape settling = [](int i, int f, ImageCopy& c) {
        if (i == count - 1) c.dst.y += 2.0f * f;
        else if (i >= 4) c.dst.x += 5.0f * float(std::min(f, i - 3));
    };
    Screen fast(true), direct(false);
    std::vector<size_t> held;
    for (int frame = 0; frame < 20; ++frame) {
        fast.draw(scene(fast, count, frame, settling));
        direct.draw(scene(direct, count, frame, settling));
        EXPECT_LT(clearlyDifferent(fast, direct), 0.01) << "frame " << frame;
        held.push_back(fast.layer.held());
    }
    EXPECT_EQ(held[4], 0u) << "seven still sprites are not worth a layer";
    EXPECT_EQ(held[5], StillLayer::fewest) << "the layer is made from the eight that stayed still";
    EXPECT_EQ(held[7], StillLayer::fewest) << "the ninth has rested only two frames";
    EXPECT_EQ(held[8], StillLayer::fewest + 1) << "after three frames at rest it joins";
    EXPECT_EQ(held[12], 13u);
    EXPECT_EQ(held.back(), size_t(count - 1)) << "the sprite that never stops stays above the layer";
}

TEST(DrawingShortcuts, PreparedCopiesStayWithinTheirBounds) {
    Screen s(true);
    SDL_Texture* piece = s.textures[1].get();
    auto one = [&](float w, float h, double angle) { return std::vector<ImageCopy>{{piece, {50, 50, w, h}, angle}}; };

    for (int f = 0; f < 100; ++f) s.draw(one(60 + f, 60 + f, 0));
    EXPECT_LE(s.images.count(), 2u) << "a size that changes every frame is not prepared frame after frame";

    s.draw(one(30, 30, 40));
    EXPECT_GE(s.images.count(), 1u);
    s.images.forget(piece);
    EXPECT_EQ(s.images.count(), 0u);
    EXPECT_EQ(s.images.bytes(), 0u);

    s.draw(one(30, 30, 40));
    for (uint64_t f = 0; f <= PreparedImages::unusedFrames; ++f) s.draw({});
    EXPECT_EQ(s.images.count(), 0u) << "a copy unused for a while is let go";

    for (int turn = 0; turn < 180; ++turn) s.draw(one(150, 150, turn * PreparedImages::turnStep));
    EXPECT_LE(s.images.bytes(), PreparedImages::budgetBytes);
    EXPECT_GT(s.images.count(), 50u);
}

} // namespace
