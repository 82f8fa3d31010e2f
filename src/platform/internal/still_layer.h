// The still part of the screen: the longest run of sprites from the bottom that looked the same in the last
// frame is drawn once into a screen-sized texture and copied whole while it stays the same.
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
    // Clears the current target to `background` and draws `sprites`, bottom first.
    void draw(SDL_Color background, std::span<const ImageCopy> sprites, PreparedImages& images);
    void forget();                 // after textures went or the screen changed size
    bool holding() const { return layer_ != nullptr; }
    size_t held() const { return held_.size(); }

    static constexpr size_t fewest = 8;   // fewer still sprites than this are not worth a layer

private:
    bool stillHolds(SDL_Color background, std::span<const ImageCopy> sprites) const;
    size_t stillSinceLastFrame(SDL_Color background, std::span<const ImageCopy> sprites) const;
    void build(SDL_Color background, std::span<const ImageCopy> still, PreparedImages& images);
    void clear(SDL_Color background);

    SDL_Renderer* sdl_;
    bool use_;
    uint32_t pixelFormat_;
    TexturePtr layer_;
    int width_ = 0, height_ = 0;
    SDL_Color heldBackground_{}, lastBackground_{};
    std::vector<ImageCopy> held_, last_;   // what the layer shows; what the last frame drew
};

} // namespace sj
