// The still layer: made from the sprites that did not change between the last two frames, kept while they
// stay as they are, dropped the moment one of them moves; whatever lies above it is drawn every frame.
#include "platform/internal/still_layer.h"
#include "platform/internal/screen_damage.h"
#include <algorithm>

namespace sj {
namespace {

bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// How many of `now`, from the bottom, look as they did in `before`.
size_t commonStart(std::span<const ImageCopy> now, std::span<const ImageCopy> before) {
    size_t n = std::min(now.size(), before.size()), i = 0;
    while (i < n && now[i].looksLike(before[i])) ++i;
    return i;
}

} // namespace

void StillLayer::update(SDL_Color background, std::span<const ImageCopy> sprites, PreparedImages& images) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    if (w != width_ || h != height_) { forget(); width_ = w; height_ = h; }
    countRest(background, sprites);
    if (layer_ && restedFor(1) < held_) layer_.reset();   // one it holds changed, or the background did
    if (use_) {
        if (size_t still = restedFor(1); !layer_ && still >= fewest) build(background, sprites.first(still), images);
        else if (size_t rested = restedFor(restFrames); layer_ && rested > held_)
            add(sprites.subspan(held_, rested - held_), images);
    }
    last_.assign(sprites.begin(), sprites.end());
    lastBackground_ = background;
}

// For each sprite from the bottom, the frames it and all below it have looked as they do now.
void StillLayer::countRest(SDL_Color background, std::span<const ImageCopy> sprites) {
    size_t still = sameColour(background, lastBackground_) ? commonStart(sprites, last_) : 0;
    rested_.resize(sprites.size());
    for (size_t i = 0; i < rested_.size(); ++i) rested_[i] = i < still ? rested_[i] + 1 : 0;
}

// How many sprites from the bottom have looked the same for at least `frames` frames.
size_t StillLayer::restedFor(int frames) const {
    return size_t(std::find_if(rested_.begin(), rested_.end(), [&](int n) { return n < frames; }) - rested_.begin());
}

void StillLayer::draw(SDL_Color background, std::span<const ImageCopy> sprites, PreparedImages& images) {
    size_t from = 0;
    if (layer_) {
        SDL_RenderCopy(sdl_, layer_.get(), nullptr, nullptr);
        from = held_;
    } else {
        clear(background);
    }
    // A clipped drawing (the canvas's changed rectangle) copies only the sprites that reach into the clip.
    SDL_Rect clip{};
    bool clipped = SDL_RenderIsClipEnabled(sdl_);
    if (clipped) SDL_RenderGetClipRect(sdl_, &clip);
    for (const ImageCopy& c : sprites.subspan(from))
        if (SDL_Rect reach = pieceOf(c).bounds; !clipped || SDL_HasIntersection(&reach, &clip)) images.copy(c);
}

void StillLayer::forget() {
    layer_.reset();
    held_ = 0;
    last_.clear();
    rested_.clear();
}

void StillLayer::build(SDL_Color background, std::span<const ImageCopy> still, PreparedImages& images) {
    layer_.reset(SDL_CreateTexture(sdl_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!layer_) return;
    SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);   // opaque: copied over the screen as it is
    held_ = 0;
    drawIntoLayer([&] { clear(background); }, still, images);
}

// Sprites lying on top of all the layer holds are drawn over it as they would be over the screen.
void StillLayer::add(std::span<const ImageCopy> cameToRest, PreparedImages& images) {
    drawIntoLayer([] {}, cameToRest, images);
}

void StillLayer::drawIntoLayer(auto&& first, std::span<const ImageCopy> sprites, PreparedImages& images) {
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, layer_.get());   // a texture target draws unclipped
    first();
    for (const ImageCopy& c : sprites) images.copy(c);
    SDL_SetRenderTarget(sdl_, target);
    held_ += sprites.size();
}

// A clear fills the whole target whatever the clip, so a clipped drawing fills only its clip.
void StillLayer::clear(SDL_Color background) {
    SDL_SetRenderDrawColor(sdl_, background.r, background.g, background.b, 255);
    if (!SDL_RenderIsClipEnabled(sdl_)) {
        SDL_RenderClear(sdl_);
        return;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, nullptr);
}

} // namespace sj
