// Which SDL renderer draws the window: the lightest one that can. Where the only OpenGL is a software
// rasteriser, SDL's own software renderer does the same work without Mesa's and LLVM's memory and threads.
#pragma once
#include <optional>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace sj {

enum class RendererKind { Automatic, Software, Accelerated };

std::optional<RendererKind> parseRendererKind(std::string_view name);   // "software" or "accelerated"

// SDL's software renderer drawing straight into the window's own pixels (hidden windows, tests).
SDL_Renderer* createSoftwareRenderer(SDL_Window* window);

// In the browser: whether SDL's software renderer draws the canvas (only what changed, see WebCanvas). It does
// when asked for, or when WebGL is drawn by the CPU (its unmasked renderer is SwiftShader or llvmpipe, or there is
// no WebGL); the choice is logged. Elsewhere false: the window's renderer is chosen once the window exists.
bool canvasInSoftware(RendererKind wanted);

// Makes the window's renderer and logs which one was chosen and why; null when none could be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererKind wanted);

} // namespace sj
