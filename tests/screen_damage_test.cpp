// The canvas's redrawing: drawing only the rectangles the damage gives, over the last frame's pixels, must
// show what drawing everything shows, and those rectangles must cover only what changed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include "platform/internal/prepared_images.h"
#include "platform/internal/screen_damage.h"
#include "platform/internal/still_layer.h"
#include "support/sprite_grid.h"
#include "support/pixels.h"

namespace {

using sj::DrawnPiece;
using sj::ImageCopy;
using sj::ScreenDamage;

constexpr int screenW = 320, screenH = 200;
constexpr uint32_t canvasFormat = SDL_PIXELFORMAT_ARGB8888;   // as the web canvas draws

struct SurfaceFree { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
struct RendererFree { void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); } };

// A software renderer on a canvas-like surface that keeps its pixels between frames, drawing either everything
// or only the damaged rectangles; sprites come from three pictures with soft edges.
struct Canvas {
    // `prepared` false: every sprite drawn straight by SDL, as the reference for what the canvas's copies show.
    explicit Canvas(bool onlyChanged, bool prepared = true)
        : onlyChanged(onlyChanged), surface(SDL_CreateRGBSurfaceWithFormat(0, screenW, screenH, 32, canvasFormat)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())), images(sdl.get(), prepared, canvasFormat, prepared),
          layer(sdl.get(), prepared, canvasFormat) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        for (int i = 0; i < 3; ++i) {
            int w = 40 + 20 * i, h = 30 + 30 * i;
            std::unique_ptr<SDL_Surface, SurfaceFree> pic(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, canvasFormat));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t a = x < 3 || y < 3 || x >= w - 3 || y >= h - 3 ? 0 : 255;
                    static_cast<uint32_t*>(pic->pixels)[y * (pic->pitch / 4) + x] =
                        SDL_MapRGBA(pic->format, uint8_t(60 * i + 40), uint8_t(255 * x / w), uint8_t(255 * y / h), a);
                }
            textures.emplace_back(SDL_CreateTextureFromSurface(sdl.get(), pic.get()));
            SDL_SetTextureBlendMode(textures.back().get(), SDL_BLENDMODE_BLEND);
        }
    }
    // Draws the frame and gives the share of the screen drawn.
    double draw(SDL_Color background, const std::vector<ImageCopy>& sprites) {
        std::vector<DrawnPiece> pieces{{{0, 0, screenW, screenH}, uint64_t(background.r) << 16 | background.g << 8 | background.b}};
        for (const ImageCopy& c : sprites) pieces.push_back(sj::pieceOf(c));
        std::vector<SDL_Rect> rects = damage.next(screenW, screenH, pieces);
        if (!onlyChanged) rects = {{0, 0, screenW, screenH}};
        long drawn = 0;
        layer.update(background, sprites, images);
        for (const SDL_Rect& r : rects) {
            SDL_RenderSetClipRect(sdl.get(), &r);
            layer.draw(background, sprites, images);
            drawn += long(r.w) * r.h;
        }
        SDL_RenderSetClipRect(sdl.get(), nullptr);
        SDL_RenderFlush(sdl.get());
        images.endFrame();
        show(rects);
        return double(drawn) / (screenW * screenH);
    }
    // As the web canvas does: the rectangles go to the screen, and their pixels are left with red and blue
    // swapped, so a frame that read a pixel shown before would show the wrong colour.
    void show(const std::vector<SDL_Rect>& rects) {
        auto* at = static_cast<uint32_t*>(surface->pixels);
        for (const SDL_Rect& r : rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    uint32_t& p = at[y * (surface->pitch / 4) + x];
                    shown[size_t(y) * screenW + size_t(x)] = p;
                    p = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
                }
    }
    const std::vector<uint32_t>& pixels() const { return shown; }

    bool onlyChanged;
    std::unique_ptr<SDL_Surface, SurfaceFree> surface;
    std::unique_ptr<SDL_Renderer, RendererFree> sdl;
    sj::PreparedImages images;
    sj::StillLayer layer;
    ScreenDamage damage;
    std::vector<uint32_t> shown = std::vector<uint32_t>(size_t(screenW) * screenH);
    std::vector<sj::TexturePtr> textures;   // last, so they go before the renderer that made them
};

constexpr SDL_Color sky{140, 200, 255, 255}, dusk{90, 60, 140, 255};

// A frame: `n` sprites of the three pictures in a grid, each changed by `shape` given its index and the frame;
// a shape leaves a sprite out by taking its texture away.
using Shape = sj::test::SpriteShape;
std::vector<ImageCopy> scene(const Canvas& s, int n, int frame, const Shape& shape) { return sj::test::spriteGrid(s.textures, n, frame, shape); }

struct Case { const char* what; int sprites; Shape shape; bool duskLate = false; };

TEST(CanvasDamage, DrawingOnlyWhatChangedShowsWhatDrawingEverythingShows) {
    const Case cases[] = {
        {"one in the middle dragged across the others", 12, [](int i, int f, ImageCopy& c) { if (i == 6) { c.dst.x += 13.0f * f; c.dst.y += 4.0f * f; } }},
        {"the bottom one moving under all", 12, [](int i, int f, ImageCopy& c) { if (i == 0) c.dst.x += 11.0f * f; }},
        {"one spinning", 12, [](int i, int f, ImageCopy& c) { if (i == 7) c.angle = 23.0 * f; }},
        {"one fading and tinted", 12, [](int i, int f, ImageCopy& c) { if (i == 4) c.tint = {255, uint8_t(250 - 20 * f), 255, uint8_t(255 - 25 * f)}; }},
        {"a few coming in the middle, then going", 12, [](int i, int f, ImageCopy& c) { if (i >= 5 && i < 9 && (f % 4) < 2) c.texture = nullptr; }},
        {"falling stars, some on the screen's edge", 16, [](int i, int f, ImageCopy& c) { if (i >= 10) { c.dst.y += 37.0f * f - 120; c.dst.x += 31.0f * (i - 12); } }},
        {"the sky changes", 12, [](int, int, ImageCopy&) {}, true},
        {"too few for a still layer, one moving", 4, [](int i, int f, ImageCopy& c) { if (i == 1) c.dst.x += 9.0f * f; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas changed(true), whole(false);
        for (int frame = 0; frame < 8; ++frame) {
            SDL_Color background = k.duskLate && frame >= 5 ? dusk : sky;
            changed.draw(background, scene(changed, k.sprites, frame, k.shape));
            whole.draw(background, scene(whole, k.sprites, frame, k.shape));
            EXPECT_EQ(sj::test::differingPixels(changed.pixels(), whole.pixels()), 0u) << "frame " << frame;
        }
    }
}

TEST(CanvasDamage, TwoOverlappingSpritesSwappingOrderAreDrawnAgain) {
    Canvas changed(true), whole(false);
    for (int frame = 0; frame < 4; ++frame) {
        auto pair = [&](const Canvas& s) {
            ImageCopy a{s.textures[1].get(), {100, 60, 60, 60}}, b{s.textures[2].get(), {130, 80, 80, 90}};
            return frame % 2 ? std::vector<ImageCopy>{a, b} : std::vector<ImageCopy>{b, a};
        };
        changed.draw(sky, pair(changed));
        whole.draw(sky, pair(whole));
        EXPECT_EQ(sj::test::differingPixels(changed.pixels(), whole.pixels()), 0u) << "frame " << frame;
    }
}

TEST(CanvasDamage, OnlyWhatChangedIsDrawn) {
    Canvas s(true);
    auto still = [](int, int, ImageCopy&) {};
    EXPECT_DOUBLE_EQ(s.draw(sky, scene(s, 12, 0, still)), 1.0) << "the first frame is drawn whole";
    EXPECT_DOUBLE_EQ(s.draw(sky, scene(s, 12, 1, still)), 0.0) << "nothing changed, nothing drawn";
    double dragged = s.draw(sky, scene(s, 12, 2, [](int i, int, ImageCopy& c) { if (i == 3) c.dst.x += 6; }));
    EXPECT_GT(dragged, 0.0);
    EXPECT_LT(dragged, 0.15) << "a small sprite moved a little: its old and new place only";
    double came = s.draw(sky, scene(s, 14, 3, [](int i, int, ImageCopy& c) { if (i == 3) c.dst.x += 6; if (i >= 12) c.dst = {150, 150, 20, 20}; }));
    EXPECT_LT(came, 0.05) << "a sprite that came is drawn where it is, nothing else";
    s.damage.forget();
    EXPECT_DOUBLE_EQ(s.draw(sky, scene(s, 14, 4, [](int i, int, ImageCopy& c) { if (i == 3) c.dst.x += 6; if (i >= 12) c.dst = {150, 150, 20, 20}; })), 1.0)
        << "after forget() the whole screen is drawn";
}

TEST(CanvasDamage, AnImageAtItsOwnSizeLandsOnWholePixelsUnscaled) {
    Canvas off(true), exact(true);
    off.draw(sky, {{off.textures[0].get(), {10.4f, 20.3f, 39.6f, 29.7f}}});   // a fraction of a pixel off in place and size
    exact.draw(sky, {{exact.textures[0].get(), {10, 20, 40, 30}}});
    EXPECT_EQ(sj::test::differingPixels(off.pixels(), exact.pixels()), 0u) << "copied pixel for pixel at the nearest whole place";
}

// SDL tints and fades pixel by pixel in a slow general loop, so the canvas draws a tinted image from a copy
// made in its tint, faded as it is copied: it must look as SDL's own tinting looks, untinted images need no copy.
TEST(CanvasDamage, ATintedImageIsDrawnFromACopyInItsTint) {
    struct Tint { const char* what; SDL_Color tint; size_t copies; };
    const Tint cases[] = {{"untinted", {255, 255, 255, 255}, 0}, {"tinted red", {255, 80, 80, 255}, 1},
                          {"tinted and half faded", {90, 200, 255, 128}, 1}, {"faded only", {255, 255, 255, 100}, 0}};
    for (const Tint& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas canvas(false), sdlOwn(false, false);
        for (Canvas* c : {&canvas, &sdlOwn}) c->draw(sky, {{c->textures[2].get(), {30, 40, 80, 90}, 0, SDL_FLIP_NONE, k.tint}});
        EXPECT_EQ(canvas.images.count(), k.copies);
        int worst = 0;
        for (size_t i = 0; i < canvas.pixels().size(); ++i)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((canvas.pixels()[i] >> shift) & 255) - int((sdlOwn.pixels()[i] >> shift) & 255)));
        EXPECT_LE(worst, 2) << "a channel further from SDL's own tint than rounding";
    }
}

// A shower of spinning stars of many sizes: each frame makes only a few new copies, and whatever stands in
// for the others stays within its star's reach, so no pixel is left where the damage never looks again.
TEST(CanvasDamage, AShowerMakesAFewCopiesAFrameAndDrawsNothingOutOfReach) {
    struct Shower { const char* what; int stars; double spin; };
    const Shower cases[] = {{"a few slow stars", 6, 4.0}, {"many fast stars", 40, 37.0}, {"many slow stars", 40, 3.0}};
    for (const Shower& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas s(false);
        uint32_t skyPixel = SDL_MapRGBA(s.surface->format, sky.r, sky.g, sky.b, 255);
        for (int frame = 0; frame < 6; ++frame) {
            std::vector<ImageCopy> stars;
            for (int i = 0; i < k.stars; ++i) {
                float size = float(12 + (i * 23) % 70);
                stars.push_back({s.textures[size_t(i) % 3].get(), {float(10 + (i % 8) * 38), float(10 + (i / 8) * 36), size, size * 0.8f},
                                 11.0 * i + k.spin * frame});
            }
            size_t before = s.images.count();
            s.draw(sky, stars);
            if (frame > 0) {
                EXPECT_LE(s.images.count() - before, size_t(2 * sj::PreparedImages::lightMakesPerFrame)) << "frame " << frame;
            }
            std::vector<SDL_Rect> reaches;
            for (const ImageCopy& c : stars) reaches.push_back(sj::pieceOf(c).bounds);
            size_t strays = 0;
            for (int y = 0; y < screenH; ++y)
                for (int x = 0; x < screenW; ++x) {
                    SDL_Point p{x, y};
                    bool reached = std::any_of(reaches.begin(), reaches.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
                    strays += !reached && s.pixels()[size_t(y) * screenW + size_t(x)] != skyPixel;
                }
            EXPECT_EQ(strays, 0u) << "frame " << frame << ": pixels drawn outside every star's reach";
        }
    }
}

TEST(CanvasDamage, ManyChangesBecomeAFewRectangles) {
    ScreenDamage damage;
    std::vector<DrawnPiece> before, after;
    for (int i = 0; i < 40; ++i) {
        before.push_back({{10 + 23 * i, 5 + 17 * (i % 7), 12, 12}, uint64_t(i)});
        after.push_back({{12 + 23 * i, 9 + 17 * (i % 7), 12, 12}, uint64_t(i)});
    }
    damage.next(2000, 1000, before);
    std::vector<SDL_Rect> rects = damage.next(2000, 1000, after);
    EXPECT_LE(rects.size(), ScreenDamage::most);
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b) EXPECT_FALSE(SDL_HasIntersection(&rects[a], &rects[b])) << "each pixel is shown once";
    for (const DrawnPiece& p : after) {
        bool inside = false;
        for (const SDL_Rect& r : rects) {
            SDL_Rect u;
            SDL_UnionRect(&r, &p.bounds, &u);
            inside |= SDL_RectEquals(&u, &r) == SDL_TRUE;
        }
        EXPECT_TRUE(inside) << "a moved piece lies inside one rectangle";
    }
    std::vector<SDL_Rect> resized = damage.next(2100, 1000, after);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].w * resized[0].h, 2100 * 1000) << "a new size is drawn whole";
}

} // namespace
