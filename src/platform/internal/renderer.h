// Drawing: one window with an SDL renderer; world sprites by drawing order, then the interface controls,
// then the ad layer's banner and interstitial. Textures and text load by name when first drawn and go when
// nothing alive names them.
#pragma once
#include "platform/internal/engine_only.h"
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include "platform/math.h"
#include <vector>
#include "platform/render_choice.h"

namespace sj {

class Engine;
class SceneObject;
struct ImageSet;

// The font every text is drawn in, under the data folder.
inline constexpr std::string_view fontFile = "fonts/Quicksand-Bold.ttf";

class Renderer {
public:
    Renderer(Engine& engine, int width, int height, bool hidden, RendererKind kind = RendererKind::Automatic);
    ~Renderer();
    bool ok() const;
    void draw();
    bool drawIfChanged();                   // draws and presents only when what the screen shows changed
    void invalidate() { forceRedraw_ = true; }
    bool screenshot(const std::filesystem::path& file);
    void windowSize(int& w, int& h) const;
    void setWindowSize(int w, int h);       // the scripted player's resize, as a turned phone would report it
    uint32_t windowId() const;
    void keepAwake();                       // the screen does not dim or lock while the game runs
    void openUrl(const std::string& url);   // the system's browser
    void setFullscreen(bool on);            // the desktop's full screen (the window keeps its own size for later)
    bool fullscreen() const;
    // Text as the controls draw it: the size of `text` at `pixels` high, and the characters the font lacks.
    Vec2 textSize(const std::string& text, int pixels);
    std::u32string missingGlyphs(const std::string& text);
    void releaseUnused();                   // frees textures no live object uses (after a board or scene goes)
    // Begins decoding the images the roots (null ones skipped) and their shown descendants name, in one batch
    // on helper threads while the caller goes on; they are uploaded when first drawn.
    void preloadImages(std::initializer_list<SceneObject*> roots);
    const ImageSet& imageSet() const;       // the density set the images load from (by the window's pixel height)
    // A sprite's size in world units as drawn (its image loaded if need be); none without a sprite or image.
    std::optional<Vec2> spriteSize(SceneObject& object);
    std::vector<std::string> loadedImages() const;   // held in memory: as textures, decoded or decoding
    size_t loadedTexts() const;
    bool stillLayerHeld() const;            // the software path draws the still sprites from one layer now

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t lastSignature_ = 0;
    bool forceRedraw_ = true;
};

} // namespace sj
