// The still part of the screen: the longest run of sprites from the bottom that looked the same in the last
// frame is drawn once into a screen-sized texture and copied whole while it stays the same; sprites that
// come to rest just above it for a few frames join it.
#pragma once
#include "platform/internal/engine_only.h"
#include <SDL.h>
#include <span>
#include <vector>
#include "platform/internal/prepared_images.h"

namespace sj {

class StillLayer {
public:
    // `use` false (a renderer on the graphics device, where drawing everything is cheap): no layer is made.
    // `pixelFormat`: the layer's layout, best the one it is copied onto.
    StillLayer(SDL_Renderer* sdl, bool use, uint32_t pixelFormat = SDL_PIXELFORMAT_ARGB8888)
        : sdl_(sdl), use_(use), pixelFormat_(pixelFormat) {}
    // Once a frame, before it is drawn: lets the layer go if a sprite it holds changed, makes it from the
    // sprites that stayed still since the last frame, or adds to it those that came to rest just above it.
    void update(SDL_Color background, std::span<const ImageCopy> sprites, PreparedImages& images);
    // Clears the current target to `background` and draws `sprites` (those of the last update), bottom first;
    // within the clip when one is set, so a frame may be drawn in several pieces.
    void draw(SDL_Color background, std::span<const ImageCopy> sprites, PreparedImages& images);
    void forget();                 // after textures went or the screen changed size
    bool holding() const { return layer_ != nullptr; }
    size_t held() const { return held_; }

    static constexpr size_t fewest = 8;   // fewer still sprites than this are not worth a layer
    static constexpr int restFrames = 3;  // frames a sprite just above the layer stays as it is before it joins

private:
    void countRest(SDL_Color background, std::span<const ImageCopy> sprites);
    size_t restedFor(int frames) const;
    void build(SDL_Color background, std::span<const ImageCopy> still, PreparedImages& images);
    void add(std::span<const ImageCopy> cameToRest, PreparedImages& images);
    void drawIntoLayer(auto&& first, std::span<const ImageCopy> sprites, PreparedImages& images);
    void clear(SDL_Color background);

    SDL_Renderer* sdl_;
    bool use_;
    uint32_t pixelFormat_;
    TexturePtr layer_;
    int width_ = 0, height_ = 0;
    SDL_Color lastBackground_{};
    size_t held_ = 0;                      // how many sprites from the bottom the layer shows
    std::vector<ImageCopy> last_;          // what the last frame drew
    std::vector<int> rested_;              // for each of the last frame's sprites, the frames it (and all below) looked so
};

} // namespace sj
