// The renderer choice: a forced kind from the command line, else the accelerated renderer unless there is
// no graphics device or its OpenGL turns out to be a software rasteriser (llvmpipe, softpipe, swrast).
#include "platform/render_choice.h"
#include <SDL.h>
#include <array>
#include <filesystem>
#include <string>
#include "platform/log.h"

namespace sj {
namespace {

// A kernel graphics device the OpenGL driver could run on; without one, any OpenGL is drawn by the CPU.
bool graphicsDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

// The OpenGL renderer string of an OpenGL-based SDL renderer (its context is current), else empty.
std::string openGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl")) return {};
    constexpr unsigned glRendererString = 0x1F01;   // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRendererString) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool softwareRasteriser(const std::string& glRenderer) {
    constexpr std::array<std::string_view, 4> marks{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (std::string_view m : marks) if (glRenderer.find(m) != std::string::npos) return true;
    return false;
}

SDL_Renderer* software(SDL_Window* window, const std::string& why) {
    SDL_Renderer* r = createSoftwareRenderer(window);
    if (r) logLine("renderer: software (" + why + ")");
    return r;
}

} // namespace

bool canvasInSoftware(RendererKind wanted) {
#ifdef __EMSCRIPTEN__
    if (wanted != RendererKind::Software) return false;
    logLine("renderer: software canvas (asked for)");
    return true;
#else
    (void)wanted;
    return false;
#endif
}

SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    // Without this hint SDL would put the window's surface on OpenGL (or EGL) again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::optional<RendererKind> parseRendererKind(std::string_view name) {
    if (name == "software") return RendererKind::Software;
    if (name == "accelerated") return RendererKind::Accelerated;
    return std::nullopt;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererKind wanted) {
    if (wanted == RendererKind::Software) return software(window, "asked for with --renderer");
    if (wanted == RendererKind::Automatic && !graphicsDevicePresent())
        return software(window, "no graphics device: OpenGL here would be a software rasteriser");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) return software(window, std::string("no accelerated renderer: ") + SDL_GetError());
    std::string gl = openGlRendererName(r);
    if (wanted == RendererKind::Automatic && softwareRasteriser(gl)) {
        SDL_DestroyRenderer(r);
        return software(window, "OpenGL is " + gl + ", a software rasteriser");
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    logLine(std::string("renderer: accelerated, ") + info.name + (gl.empty() ? "" : " on " + gl) +
            (wanted == RendererKind::Accelerated ? " (asked for with --renderer)" : " (a graphics device is present)"));
    return r;
}

} // namespace sj
