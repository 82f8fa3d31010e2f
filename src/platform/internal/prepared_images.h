// Images made ready at the size and turn they are drawn at, for SDL's software renderer, which would
// otherwise scale and turn every pixel of every sprite in every frame. Kept while used, within a budget.
#pragma once
#include "platform/internal/engine_only.h"
#include <SDL.h>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace sj {

struct TextureFree { void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); } };
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;

// One image drawn: where on the screen, turned by how much, mirrored how, tinted with what.
struct ImageCopy {
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
    double angle = 0;                      // degrees, clockwise on the screen
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color tint{255, 255, 255, 255};
    // The same on the screen: the same image, tint and mirroring, within a pixel and a step of turn.
    bool looksLike(const ImageCopy& other) const;
    // The screen it may touch: its turned rectangle with room for what a prepared copy adds (a pixel of
    // smoothing, a few pixels of size and a few degrees of turn on the canvas).
    SDL_FRect reach() const;
};

class PreparedImages {
public:
    // `prepare` false (a renderer that scales and turns on the graphics device): every copy is direct.
    // `pixelFormat`: the layout prepared copies are made in, best the one they are drawn onto. `light` (the
    // browser's canvas, drawn on the page's own thread): an image drawn at its own size lands on whole pixels too
    // (a fraction of a pixel would scale it, slowly), a tinted image is drawn from a copy made in its tint (SDL
    // tints pixel by pixel in a slow general loop), and small turned images share copies made at sizes of
    // `lightSizeStep` pixels (more for larger ones) and turns of `lightTurnSteps` steps, so a shower of spinning
    // stars reuses a few; and a frame makes at most `lightMakesPerFrame` copies (turning a big star takes about
    // half a millisecond), drawing others from the nearest copy already made that stays within the sprite's
    // reach, until a later frame makes its own.
    PreparedImages(SDL_Renderer* sdl, bool prepare, uint32_t pixelFormat = SDL_PIXELFORMAT_ARGB8888, bool light = false)
        : sdl_(sdl), prepare_(prepare), light_(light), pixelFormat_(pixelFormat) {}
    void copy(const ImageCopy& c);         // draws `c` onto the renderer's current target
    void endFrame();                       // lets go of copies unused for a while and keeps to the budget
    void forget(SDL_Texture* source);      // before `source` is destroyed
    size_t bytes() const { return bytes_; }
    size_t count() const { return made_.size(); }

    static constexpr double turnStep = 2.0;                    // degrees between two prepared turns
    static constexpr size_t budgetBytes = 16u << 20;
    static constexpr uint64_t unusedFrames = 180;              // three seconds of drawing at 60 a second
    static constexpr int lightSizeStep = 4;
    static constexpr int lightTurnSteps = 5;
    static constexpr int lightMakesPerFrame = 1;
    static constexpr int lightLargest = 160;                   // pixels across: larger turned images keep every size

private:
    static constexpr uint32_t untinted = 0xffffff;
    struct Key {
        SDL_Texture* source; int w = 0, h = 0, turn = 0, flip = 0;
        uint32_t tint = 0;   // red, green and blue of a copy made tinted (on the canvas), else `untinted`
        auto operator<=>(const Key&) const = default;
    };
    struct Made { TexturePtr texture; int w, h; size_t bytes; uint64_t lastUsed; };

    Key keyOf(const ImageCopy& c) const;
    Made* make(const Key& key, const ImageCopy& c);
    Made* standIn(const Key& key, const ImageCopy& c);
    bool preparedFrom(SDL_Texture* source) const;
    SDL_Texture* uprightSource(const Key& key, const ImageCopy& c);
    void direct(const ImageCopy& c);
    void place(SDL_Texture* t, int w, int h, const ImageCopy& c);
    void dropWhere(auto&& condition);

    SDL_Renderer* sdl_;
    bool prepare_;
    bool light_;
    uint32_t pixelFormat_;
    std::map<Key, Made> made_;
    std::set<Key> askedBefore_, askedNow_;  // scaled-only copies are made once asked for two frames running
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    int madeThisFrame_ = 0;
};

} // namespace sj
