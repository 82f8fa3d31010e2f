// The browser's lightest drawing: SDL's software renderer drawing into pixels of our own in the wasm heap, shown
// on the page's canvas by putImageData straight from them, only the rectangles that changed.
#pragma once
#include "platform/internal/engine_only.h"
#include <SDL.h>
#include <memory>
#include <span>

namespace sj {

class WebCanvas {
public:
    // The pixels' layout: SDL's software blits have their fast paths (tint, fade, scale) only onto this one.
    // The canvas's image data wants R G B A in memory, so a shown rectangle has its red and blue swapped in
    // place and stays so: a frame draws only changed rectangles, each over an opaque copy of the still layer or
    // the background first, so no pixel shown before is ever read again.
    static constexpr uint32_t pixelFormat = SDL_PIXELFORMAT_ARGB8888;

    explicit WebCanvas(SDL_Window* window);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    bool ok() const { return sdl_ != nullptr; }
    SDL_Renderer* renderer() const { return sdl_; }
    void size(int& width, int& height) const;   // the canvas's pixels (the window's device pixels)
    // Gives the pixels the canvas's size when it changed (a resize or turn); true then, and all of it must be drawn.
    bool followSize();
    // Shows `rects` (not overlapping) of the pixels on the canvas, everything drawn before them finished.
    void present(std::span<const SDL_Rect> rects);

private:
    SDL_Window* window_;
    std::unique_ptr<uint32_t[]> pixels_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

} // namespace sj
