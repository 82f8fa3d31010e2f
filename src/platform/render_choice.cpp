// The renderer choice: a forced kind from the command line, else the accelerated renderer unless there is
// no graphics device or its OpenGL (in the browser, its WebGL) turns out to be a software rasteriser.
#include "platform/render_choice.h"
#include <SDL.h>
#include <array>
#include <filesystem>
#include <string>
#include "platform/log.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
    constexpr std::array<std::string_view, 6> marks{"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software", "Basic Render Driver"};
    for (std::string_view m : marks) if (glRenderer.find(m) != std::string::npos) return true;
    return false;
}

#ifdef __EMSCRIPTEN__
// What the page's own throwaway WebGL context said (pre.js asks early, so the answer is usually waiting):
// "none" when no WebGL context could be made, else "gl:" and the unmasked renderer, empty where it is hidden.
std::string webGlAnswer() {
    return emscripten_run_script_string(
        "(function () { var r = Module['sjWebGlRenderer'] ? Module['sjWebGlRenderer']() : ''; return r === null ? 'none' : 'gl:' + r; })()");
}
#endif

// Why the accelerated renderer was taken without being asked for.
std::string acceleratedBecause() {
#ifdef __EMSCRIPTEN__
    std::string answer = webGlAnswer();
    return answer.size() > 3 ? "WebGL is drawn by " + answer.substr(3) : "the browser hides who draws WebGL";
#else
    return "a graphics device is present";
#endif
}

SDL_Renderer* software(SDL_Window* window, const std::string& why) {
    SDL_Renderer* r = createSoftwareRenderer(window);
    if (r) logLine("renderer: software (" + why + ")");
    return r;
}

} // namespace

bool canvasInSoftware(RendererKind wanted) {
#ifdef __EMSCRIPTEN__
    if (wanted == RendererKind::Software) {
        logLine("renderer: software canvas (asked for)");
        return true;
    }
    if (wanted == RendererKind::Accelerated) return false;
    std::string answer = webGlAnswer();
    std::string gl = answer.starts_with("gl:") ? answer.substr(3) : "";
    if (answer == "none") logLine("renderer: software canvas (no WebGL here)");
    else if (softwareRasteriser(gl)) logLine("renderer: software canvas (WebGL is drawn in software: " + gl + ")");
    else return false;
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
            (wanted == RendererKind::Accelerated ? " (asked for with --renderer)" : " (" + acceleratedBecause() + ")"));
    return r;
}

} // namespace sj
