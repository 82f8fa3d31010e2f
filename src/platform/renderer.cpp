// Drawing with SDL2: sprites sorted by drawing order (ties by creation), then interface controls in
// hierarchy order, then the test ads. A missing image logs one line and draws as nothing.
#include "platform/internal/renderer.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include "platform/ads.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/texts.h"
#include "platform/object.h"
#include "platform/internal/part_fields.h"
#include "platform/view.h"
#include "platform/world.h"
#include "platform/asset_cache.h"
#include "platform/internal/image_textures.h"
#include "platform/internal/image_set.h"
#include "platform/internal/prepared_images.h"
#include "platform/render_choice.h"
#include "platform/internal/screen_damage.h"
#include "platform/internal/still_layer.h"
#include "platform/internal/web_canvas.h"

namespace sj {
namespace {

// The test ads' labels: the banner's, the ad page's title and note (keys of the text tables), its close mark.
namespace adLabels {
constexpr const char* banner = "ads.banner";
constexpr const char* pageTitle = "ads.pageTitle";
constexpr const char* pageNote = "ads.pageNote";
constexpr const char* close = "X";
} // namespace adLabels

SDL_Color colour(Color c, float dim = 1) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255); };
    return {byte(c.r * dim), byte(c.g * dim), byte(c.b * dim), byte(c.a)};
}

} // namespace

struct Renderer::Impl {
    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::optional<ImageTextures> textures;   // the images of sprites and controls
    std::map<int, TTF_Font*> fonts;
    struct TextKey {
        std::string text; int size; uint32_t rgba;
        bool operator<(const TextKey& o) const { return std::tie(text, size, rgba) < std::tie(o.text, o.size, o.rgba); }
    };
    AssetCache<TextKey, TexturePtr> texts;
    CameraView view;                        // the main camera, looked up once per frame
    // On SDL's software renderer, sprites are copied from images prepared at their drawn size and turn, and
    // the still sprites at the bottom from one layer; on a graphics device both simply draw directly.
    std::optional<PreparedImages> images;
    std::optional<StillLayer> still;
    // The browser's software canvas (when asked for): it keeps the last frame, so only what changed is drawn
    // again (over the still layer's copy of what lies still) and shown.
    std::optional<WebCanvas> canvas;
    ScreenDamage damage;

    explicit Impl(Engine& e) : engine(e) {}
    ~Impl() {
        textures.reset();
        still.reset();
        images.reset();
        texts.release([](const TextKey&) { return false; });
        for (auto& [k, f] : fonts) if (f) TTF_CloseFont(f);
        if (canvas) canvas.reset();
        else if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Texture* texture(const std::string& name) { return textures->get(name); }

    // The density set for the screen's pixel height (the drawable size the view lays out). After a resize
    // that makes it another, the next release (a new scene or picture) lets go of every texture and the next
    // draw loads them from the new set; until then the old set's textures draw at the same world size.
    void chooseImageSet() { textures->chooseSet(static_cast<int>(engine.view().screenSize().y)); }

    // A sprite's size in world units: its image's reference pixels over ppu, times its scale.
    Vec2 worldSize(SceneObject& o, SDL_Texture* t) const {
        int tw, th;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        Vec3 s = o.lossyScale();
        const ImageSet& set = textures->set();
        return {referencePixels(tw, set) / o.sprite()->ppu * std::fabs(s.x), referencePixels(th, set) / o.sprite()->ppu * std::fabs(s.y)};
    }

    TTF_Font* font(int size) {
        auto it = fonts.find(size);
        if (it != fonts.end()) return it->second;
        std::string file = (engine.dataDir() / fontFile).string();
        TTF_Font* f = TTF_OpenFont(file.c_str(), size);
        if (!f) logLine("Missing font (" + file + "): text is not drawn");
        return fonts[size] = f;
    }

    SDL_Texture* text(const std::string& s, int size, Color c) {
        if (s.empty()) return nullptr;
        SDL_Color k = colour(c);
        TextKey key{s, size, uint32_t(k.r) << 24 | uint32_t(k.g) << 16 | uint32_t(k.b) << 8 | k.a};
        TexturePtr* t = texts.get(key, [&]() -> std::optional<TexturePtr> {
            TTF_Font* f = font(size);
            SDL_Surface* surf = f ? TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), k, 0) : nullptr;
            if (!surf) return std::nullopt;
            SDL_Texture* made = SDL_CreateTextureFromSurface(sdl, surf);
            SDL_FreeSurface(surf);
            if (!made) return std::nullopt;
            return TexturePtr(made);
        });
        return t ? t->get() : nullptr;
    }

    // Lets go of every texture no live object names (images of sprites and controls, texts of controls);
    // the test ads' few labels stay, as the banner is on screen through most of play.
    void releaseUnused() {
        chooseImageSet();
        std::set<std::string, std::less<>> labels{adLabels::close};
        for (const char* key : {adLabels::banner, adLabels::pageTitle, adLabels::pageNote}) labels.insert(engine.texts().get(key));
        for (SceneObject* o : engine.world().objects())
            if (const Control* c = o->control()) labels.insert(c->text);
        textures->release(textures->named(false));
        texts.release([&](const TextKey& key) {
            if (labels.contains(key.text)) return true;
            forgetDrawnFrom(texts.find(key)->get());
            return false;
        });
    }

    // What was prepared from a texture, or drawn into the still layer, goes before the texture goes or is reused.
    void forgetDrawnFrom(SDL_Texture* t) {
        if (images) images->forget(t);
        if (still) still->forget();
        damage.forget();
    }

    static void tint(SDL_Texture* t, Color c, float dim = 1) {
        SDL_Color k = colour(c, dim);
        SDL_SetTextureColorMod(t, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(t, k.a);
    }

    // Every visible sprite as it lands on the screen, bottom first (drawing order, ties by creation).
    std::vector<ImageCopy> spriteCopies() {
        std::vector<SceneObject*> list;
        for (SceneObject* o : engine.world().objects())
            if (o->sprite() && o->sprite()->enabled && !o->control() && o->activeInHierarchy()) list.push_back(o);
        std::stable_sort(list.begin(), list.end(), [](SceneObject* a, SceneObject* b) { return a->sprite()->order < b->sprite()->order; });
        std::vector<ImageCopy> copies;
        copies.reserve(list.size());
        for (SceneObject* o : list) {
            SDL_Texture* t = texture(o->sprite()->image);
            if (!t) continue;
            Vec2 size = worldSize(*o, t);
            Vec3 s = o->lossyScale();
            float w = size.x * view.unit, h = size.y * view.unit;
            Vec2 c = view.toScreen(o->position().xy());
            int flip = (s.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.y < 0 ? SDL_FLIP_VERTICAL : 0);
            copies.push_back({t, {c.x - w / 2, c.y - h / 2, w, h}, -o->rotation(), static_cast<SDL_RendererFlip>(flip), colour(o->sprite()->color)});
        }
        return copies;
    }

    void drawFilled(SDL_Texture* t, const ScreenRect& r, const Control& c) {
        int tw, th;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        if (c.fillMethod == FillMethod::Horizontal) {
            SDL_Rect src{0, 0, static_cast<int>(tw * c.fill()), th};
            SDL_FRect dst{r.x, r.y, r.w * c.fill(), r.h};
            SDL_RenderCopyF(sdl, t, &src, &dst);
            return;
        }
        // Radial fill: a pie of the image, clockwise from the top, drawn as thin slices.
        const int slices = 72;
        int shown = static_cast<int>(std::round(slices * c.fill()));
        SDL_Color tintColour = colour(c.color, c.interactable ? 1.0f : 0.55f);
        for (int i = 0; i < shown; ++i) {
            float a0 = 2 * std::numbers::pi_v<float> * i / slices, a1 = 2 * std::numbers::pi_v<float> * (i + 1) / slices;
            SDL_Vertex v[3];
            auto at = [&](float a, SDL_Vertex& out) {
                float u = 0.5f + 0.5f * std::sin(a), w = 0.5f - 0.5f * std::cos(a);
                out.position = {r.x + u * r.w, r.y + w * r.h};
                out.tex_coord = {u, w};
                out.color = tintColour;
            };
            v[0].position = {r.x + r.w / 2, r.y + r.h / 2};
            v[0].tex_coord = {0.5f, 0.5f};
            v[0].color = tintColour;
            at(a0, v[1]);
            at(a1, v[2]);
            SDL_RenderGeometry(sdl, t, v, 3, nullptr, 0);
        }
    }

    int textPixels(const Control& c) const { return static_cast<int>(c.fontSize * engine.view().canvasScale() + 0.5f); }

    void drawControl(SceneObject& o) {
        Control& c = *o.control();
        ScreenRect r = engine.controls().rect(o);
        SDL_FRect dst{r.x, r.y, r.w, r.h};
        float dim = c.interactable ? 1.0f : 0.55f;
        if (SDL_Texture* t = texture(c.image)) {
            if (c.fill() < 1) { tint(t, c.color, dim); drawFilled(t, r, c); }
            else images->copy({t, dst, 0, SDL_FLIP_NONE, colour(c.color, dim)});
        } else if (c.image.empty() && c.kind != ControlKind::Text && c.color.a > 0) {
            SDL_Color k = colour(c.color, dim);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, k.r, k.g, k.b, k.a);
            if (c.fill() < 1) dst.w *= c.fill();
            SDL_RenderFillRectF(sdl, &dst);
        }
        if (c.kind == ControlKind::Toggle && c.isOn)
            if (SDL_Texture* t = texture(c.onImage)) images->copy({t, dst, 0, SDL_FLIP_NONE, colour({1, 1, 1, 1}, dim)});
        if (SDL_Texture* t = text(c.text, textPixels(c), c.textColor)) {
            int tw, th;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            SDL_FRect td{r.x + (r.w - tw) / 2, r.y + (r.h - th) / 2, float(tw), float(th)};
            SDL_RenderCopyF(sdl, t, nullptr, &td);
        }
    }

    // Every shown control in drawing order: each tree of controls from its root, parents before children.
    void forEachShownControl(const std::function<void(SceneObject&)>& visit) {
        std::function<void(SceneObject&)> tree = [&](SceneObject& o) {
            if (!o.activeInHierarchy() || !o.control()) return;
            visit(o);
            for (SceneObject* k : o.children()) tree(*k);
        };
        for (SceneObject* o : engine.world().objects())
            if (o->control() && o->activeInHierarchy() && (!o->parent() || !o->parent()->control())) tree(*o);
    }
    void drawControls() { forEachShownControl([&](SceneObject& o) { drawControl(o); }); }

    void drawAds() {
        AdOverlay& ads = engine.adOverlay();
        Vec2 screen = engine.view().screenSize();
        float s = engine.view().canvasScale();
        if (ads.bannerVisible()) {
            SDL_FRect bar = rect(ads.bannerArea(screen, s));
            fill(bar, {255, 236, 140});
            SDL_SetRenderDrawColor(sdl, 120, 100, 40, 255);
            SDL_RenderDrawRectF(sdl, &bar);
            label(engine.texts().get(adLabels::banner), bar, static_cast<int>(34 * s));
        }
        if (ads.interstitialShowing()) {
            SDL_FRect page{0, 0, screen.x, screen.y};
            fill(page, {255, 236, 140});
            SDL_FRect title{0, screen.y * 0.3f, screen.x, screen.y * 0.2f};
            label(engine.texts().get(adLabels::pageTitle), title, static_cast<int>(110 * s));
            SDL_FRect note{0, screen.y * 0.5f, screen.x, screen.y * 0.15f};
            label(engine.texts().get(adLabels::pageNote), note, static_cast<int>(34 * s));
            SDL_FRect close = rect(ads.closeArea(screen, s));
            fill(close, {255, 255, 255});
            SDL_SetRenderDrawColor(sdl, 120, 100, 40, 255);
            SDL_RenderDrawRectF(sdl, &close);
            label(adLabels::close, close, static_cast<int>(80 * s));
        }
    }
    static SDL_FRect rect(const AdArea& a) { return {a.x, a.y, a.w, a.h}; }
    void fill(const SDL_FRect& r, SDL_Color c) {
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, 255);
        SDL_RenderFillRectF(sdl, &r);
    }
    void label(const std::string& s, const SDL_FRect& r, int size) {
        SDL_Texture* t = text(s, size, {0.25f, 0.25f, 0.3f, 1});
        if (!t) return;
        int tw, th;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_FRect d{r.x + (r.w - tw) / 2, r.y + (r.h - th) / 2, float(tw), float(th)};
        SDL_RenderCopyF(sdl, t, nullptr, &d);
    }

    // What an object adds to the picture: its place and turn on the screen, its size, and the fields its parts'
    // tables mark as drawn, so a field that changes the picture is never left out. Positions count in whole
    // screen pixels and turns in tenths of a degree: a body resting on a wall moves by less than that every
    // step, and redrawing it would only cost power.
    void addLook(SceneObject& o, LookHash& look) {
        auto quantised = [](float v, float step) { return static_cast<long>(std::lround(v / step)); };
        look.add(o.id());
        Vec2 at = o.control() ? engine.controls().rect(o).centre() : view.toScreen(o.position().xy());
        Vec3 k = o.lossyScale();
        look.add(quantised(at.x, 1));
        look.add(quantised(at.y, 1));
        look.add(quantised(o.rotation(), 0.1f));
        look.add(quantised(k.x, 0.002f));
        look.add(quantised(k.y, 0.002f));
        forEachPart([&](const auto& kind) {
            if (const auto* part = kind.find(o)) mixDrawn(*part, kind.fields, [&look](const void* p, size_t n) { look.bytes(p, n); });
        });
    }

    // A fingerprint of everything drawn: when it does not change, the frame need not be drawn again.
    uint64_t signature() {
        view = engine.view().cameraView();
        LookHash look;
        look.add(engine.view().screenSize());
        look.add(view.unit);
        look.add(view.centre);
        const AdOverlay& ads = engine.adOverlay();
        look.add(ads.bannerVisible());
        look.add(ads.interstitialShowing());
        for (SceneObject* o : engine.world().objects())
            if (o->activeInHierarchy() && (o->sprite() || o->control() || o->camera())) addLook(*o, look);
        return look.value;
    }

    // The frame as pieces in drawing order, for the canvas to find what changed: the background, the sprites,
    // each control (its rectangle and its text, which may stand out of it), and the test ads.
    std::vector<DrawnPiece> pieces(SDL_Color background, const std::vector<ImageCopy>& sprites) {
        Vec2 screen = engine.view().screenSize();
        SDL_Rect whole{0, 0, int(screen.x), int(screen.y)};
        LookHash sky;
        sky.add(background);
        std::vector<DrawnPiece> list{{whole, sky.value}};
        for (const ImageCopy& c : sprites) list.push_back(pieceOf(c));
        forEachShownControl([&](SceneObject& o) {
            Control& c = *o.control();
            ScreenRect r = engine.controls().rect(o);
            SDL_Rect bounds = boundsOf({r.x, r.y, r.w, r.h});
            if (SDL_Texture* t = text(c.text, textPixels(c), c.textColor)) {
                int tw, th;
                SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
                SDL_Rect inText = boundsOf({r.x + (r.w - tw) / 2, r.y + (r.h - th) / 2, float(tw), float(th)});
                SDL_UnionRect(&bounds, &inText, &bounds);
            }
            LookHash look;
            addLook(o, look);
            for (float v : {r.x, r.y, r.w, r.h}) look.add(std::lround(v));
            list.push_back({bounds, look.value});
        });
        const AdOverlay& ads = engine.adOverlay();
        if (ads.bannerVisible() || ads.interstitialShowing()) {
            LookHash look;
            look.add(ads.bannerVisible());
            look.add(ads.interstitialShowing());
            for (const char* key : {adLabels::banner, adLabels::pageTitle, adLabels::pageNote})
                look.add(std::hash<std::string>{}(engine.texts().get(key)));   // the labels in the player's language
            SDL_Rect bounds = ads.interstitialShowing() ? whole : boundsOf(rect(ads.bannerArea(screen, engine.view().canvasScale())));
            list.push_back({bounds, look.value});
        }
        return list;
    }

    void render() {
        view = engine.view().cameraView();
        SceneObject* cam = engine.view().mainCamera();
        SDL_Color bg = colour(cam ? cam->camera()->background : Color{0.55f, 0.8f, 1.0f, 1});
        std::vector<ImageCopy> sprites = spriteCopies();
        still->update(bg, sprites, *images);
        if (canvas) return renderChanged(bg, sprites);
        drawAll(bg, sprites);
        images->endFrame();
        textures->endDraw();
    }

    void drawAll(SDL_Color background, const std::vector<ImageCopy>& sprites) {
        still->draw(background, sprites, *images);
        drawControls();
        drawAds();
    }

    // The canvas: everything that lies on a changed rectangle is drawn again within it, and only those are shown.
    void renderChanged(SDL_Color background, const std::vector<ImageCopy>& sprites) {
        if (canvas->followSize()) damage.forget();
        int w = 0, h = 0;
        canvas->size(w, h);
        std::vector<SDL_Rect> changed = damage.next(w, h, pieces(background, sprites));
        for (const SDL_Rect& r : changed) {
            SDL_RenderSetClipRect(sdl, &r);
            drawAll(background, sprites);
        }
        SDL_RenderSetClipRect(sdl, nullptr);
        images->endFrame();
        textures->endDraw();
        canvas->present(changed);
    }
};

Renderer::Renderer(Engine& engine, int width, int height, bool hidden, RendererKind kind) : impl_(std::make_unique<Impl>(engine)) {
    // A press that also gives the window focus is a press: the window system would otherwise drop a click
    // that comes within a few milliseconds of the focus (a child's tap on a game just started).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) { logLine(std::string("No video: ") + SDL_GetError()); return; }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) logLine(std::string("No game controllers: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) logLine(std::string("No text: ") + TTF_GetError());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
    impl_->window = SDL_CreateWindow("Starry Jigsaw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl_->window) { logLine(std::string("No window: ") + SDL_GetError()); return; }
    if (!hidden && canvasInSoftware(kind)) impl_->sdl = impl_->canvas.emplace(impl_->window).renderer();
    else impl_->sdl = hidden ? createSoftwareRenderer(impl_->window) : createWindowRenderer(impl_->window, kind);
    if (!impl_->sdl) { logLine(std::string("No renderer: ") + SDL_GetError()); return; }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(impl_->sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // On the canvas every texture has the canvas's layout, so each copy onto it is the plain blend.
    uint32_t format = impl_->canvas ? WebCanvas::pixelFormat : texturePixelFormat(impl_->sdl);
    uint32_t drawnOnto = impl_->canvas ? WebCanvas::pixelFormat : uint32_t(SDL_PIXELFORMAT_ARGB8888);
    impl_->images.emplace(impl_->sdl, software, drawnOnto, impl_->canvas.has_value());
    impl_->still.emplace(impl_->sdl, software, drawnOnto);
    impl_->textures.emplace(engine, impl_->sdl, software, format, [impl = impl_.get()](SDL_Texture* t) { impl->forgetDrawnFrom(t); });
    impl_->chooseImageSet();
}

Renderer::~Renderer() = default;
bool Renderer::ok() const { return impl_->sdl != nullptr; }

void Renderer::draw() {
    impl_->render();
    SDL_RenderPresent(impl_->sdl);
}

bool Renderer::drawIfChanged() {
    uint64_t sig = impl_->signature();
    if (!forceRedraw_ && sig == lastSignature_) return false;
    forceRedraw_ = false;
    lastSignature_ = sig;
    draw();
    return true;
}

bool Renderer::screenshot(const std::filesystem::path& file) {
    impl_->damage.forget();
    impl_->render();
    int w, h;
    SDL_GetRendererOutputSize(impl_->sdl, &w, &h);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surf) return false;
    bool ok = SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ABGR8888, surf->pixels, surf->pitch) == 0 &&
              IMG_SavePNG(surf, file.string().c_str()) == 0;
    SDL_FreeSurface(surf);
    if (!ok) logLine("Screenshot failed: " + file.string());
    return ok;
}

void Renderer::releaseUnused() { impl_->releaseUnused(); }
void Renderer::preloadImages(std::initializer_list<SceneObject*> roots) { impl_->textures->preload(roots); }
const ImageSet& Renderer::imageSet() const { return impl_->textures->set(); }

std::optional<Vec2> Renderer::spriteSize(SceneObject& o) {
    SDL_Texture* t = o.sprite() ? impl_->texture(o.sprite()->image) : nullptr;
    if (!t) return std::nullopt;
    return impl_->worldSize(o, t);
}
std::vector<std::string> Renderer::loadedImages() const { return impl_->textures->held(); }
size_t Renderer::loadedTexts() const { return impl_->texts.size(); }
bool Renderer::stillLayerHeld() const { return impl_->still && impl_->still->holding(); }

void Renderer::windowSize(int& w, int& h) const {
    if (impl_->canvas) impl_->canvas->size(w, h);
    else SDL_GetRendererOutputSize(impl_->sdl, &w, &h);
}
void Renderer::setWindowSize(int w, int h) {
    SDL_SetWindowSize(impl_->window, w, h);
    forceRedraw_ = true;
}
uint32_t Renderer::windowId() const { return SDL_GetWindowID(impl_->window); }
void Renderer::keepAwake() { SDL_DisableScreenSaver(); }
void Renderer::openUrl(const std::string& url) { SDL_OpenURL(url.c_str()); }

void Renderer::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logLine(std::string("Cannot switch full screen: ") + SDL_GetError());
    invalidate();
}

Vec2 Renderer::textSize(const std::string& text, int pixels) {
    TTF_Font* f = impl_->font(pixels);
    if (!f || text.empty()) return {};
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {0, 0, 0, 255}, 0);
    if (!surf) return {};
    Vec2 size{float(surf->w), float(surf->h)};
    SDL_FreeSurface(surf);
    return size;
}

// The characters of UTF-8 `text` (controls below a space aside) that the game's font has no glyph for.
std::u32string Renderer::missingGlyphs(const std::string& text) {
    std::u32string missing;
    TTF_Font* f = impl_->font(40);
    for (size_t i = 0; f && i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += 1 + extra;
        if (code >= 0x20 && !TTF_GlyphIsProvided32(f, code) && missing.find(code) == std::u32string::npos) missing += code;
    }
    return missing;
}

bool Renderer::fullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

} // namespace sj
