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

// In the browser: whether SDL's software renderer draws the canvas (only what changed, see WebCanvas): when
// asked for (?renderer=software), or, unless WebGL is asked for, where WebGL is a software rasteriser (its
// unmasked renderer string) or missing, and logs which and why. Elsewhere false.
bool canvasInSoftware(RendererKind wanted);

// Makes the window's renderer and logs which one was chosen and why; null when none could be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererKind wanted);

} // namespace sj
