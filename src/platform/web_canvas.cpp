// The web canvas: a surface over pixels the canvas owns, SDL's software renderer on it, and the page's 2D
// context showing the changed rectangles from a view of the wasm heap (no copy through JavaScript).
#include "platform/internal/web_canvas.h"
#include <cstdint>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace sj {

WebCanvas::WebCanvas(SDL_Window* window) : window_(window) {
    int w = 0, h = 0;
    size(w, h);
    pixels_ = std::make_unique<uint32_t[]>(size_t(w) * size_t(h));
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), w, h, 32, w * 4, pixelFormat);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
}

WebCanvas::~WebCanvas() {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void WebCanvas::size(int& width, int& height) const {
#ifdef __EMSCRIPTEN__
    (void)window_;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
#else
    SDL_GetWindowSizeInPixels(window_, &width, &height);
#endif
}

// The renderer and its textures stay: the surface it draws on takes new pixels of the new size in place (its
// pixels are our own, so SDL holds nothing else of them), and the renderer's viewport is set to the new size.
bool WebCanvas::followSize() {
    int w = 0, h = 0;
    size(w, h);
    if (!surface_ || (w == surface_->w && h == surface_->h) || w <= 0 || h <= 0) return false;
    SDL_RenderFlush(sdl_);
    pixels_ = std::make_unique<uint32_t[]>(size_t(w) * size_t(h));
    surface_->pixels = pixels_.get();
    surface_->w = w;
    surface_->h = h;
    surface_->pitch = w * 4;
    SDL_SetClipRect(surface_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    return true;
}

namespace {

// Swaps red and blue in `r` of the pixels, A R G B words to R G B A bytes and back: two pixels at a time
// in one 64-bit word where the row allows.
void swapRedAndBlue(uint32_t* pixels, int width, const SDL_Rect& r) {
    auto one = [](uint32_t p) { return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16); };
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t *p = pixels + size_t(y) * size_t(width) + r.x, *end = p + r.w;
        if (p != end && reinterpret_cast<uintptr_t>(p) % 8 != 0) { *p = one(*p); ++p; }
        for (; end - p >= 2; p += 2) {
            uint64_t two;
            std::memcpy(&two, p, sizeof two);
            two = (two & 0xff00ff00ff00ff00u) | ((two >> 16) & 0x000000ff000000ffu) | ((two & 0x000000ff000000ffu) << 16);
            std::memcpy(p, &two, sizeof two);
        }
        if (p != end) *p = one(*p);
    }
}

} // namespace

void WebCanvas::present(std::span<const SDL_Rect> rects) {
    SDL_RenderFlush(sdl_);
    for (const SDL_Rect& r : rects) swapRedAndBlue(pixels_.get(), surface_->w, r);
#ifdef __EMSCRIPTEN__
    // The image data is a view of the heap, made again when the heap grows (its buffer changes) or the pixels move.
    EM_ASM({
        var canvas = Module['canvas'];
        var shown = Module['sjShown'] || (Module['sjShown'] = {});
        if (shown.canvas !== canvas) { shown.canvas = canvas; shown.context = canvas.getContext('2d', {alpha: false, desynchronized: true}); shown.image = null; }
        if (!shown.context) return;
        if (!shown.image || shown.image.data.buffer !== HEAPU8.buffer || shown.at !== $0 || shown.image.width !== $1 || shown.image.height !== $2) {
            shown.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2);
            shown.at = $0;
        }
        for (var i = 0, r = $3 >> 2; i < $4; ++i, r += 4)
            shown.context.putImageData(shown.image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    }, pixels_.get(), surface_->w, surface_->h, rects.data(), int(rects.size()));
#endif
}

} // namespace sj
