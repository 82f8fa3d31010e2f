// Image textures: each image of a batch decoded on the helper threads lands in a texture in `filled_` as soon as
// it is decoded (straight into the texture, on the software renderer), so no decoded pixels wait for a first
// draw; what goes becomes a spare for a new image of its size until the next draw ends.
#include "platform/internal/image_textures.h"
#include "platform/photos.h"
#include <SDL.h>
#include <algorithm>
#include "platform/engine.h"
#include "platform/internal/image_set.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/internal/part_fields.h"
#include "platform/view.h"
#include "platform/world.h"

namespace sj {

// An accelerated renderer that takes SDL_image's own layout gets it: an image SDL_image decodes is then uploaded
// from the decoder's memory with no copy between.
uint32_t texturePixelFormat(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) != 0 || info.num_texture_formats == 0) return SDL_PIXELFORMAT_ARGB8888;
    const Uint32 *first = info.texture_formats, *end = first + info.num_texture_formats;
    bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    if (accelerated && std::find(first, end, Uint32(SDL_PIXELFORMAT_RGBA32)) != end) return SDL_PIXELFORMAT_RGBA32;
    return *first;
}

ImageTextures::ImageTextures(Engine& engine, SDL_Renderer* sdl, bool software, uint32_t pixelFormat,
                             std::function<void(SDL_Texture*)> gone)
    : engine_(engine), sdl_(sdl), software_(software), pixelFormat_(decodedPixelFormat(pixelFormat)), gone_(std::move(gone)),
      set_(&imageSets.front()) {}

ImageTextures::~ImageTextures() { collect(); }

SDL_Texture* ImageTextures::get(const std::string& name) {
    if (name.empty()) return nullptr;
    TexturePtr* t = textures_.get(name, [&]() -> std::optional<TexturePtr> {
        auto landed = [&] { return refused_.contains(name) || filled_.contains(name); };
        if (!landed()) collect();
        if (!landed()) decodeShown(name);
        if (auto it = filled_.find(name); it != filled_.end()) {
            TexturePtr ready = std::move(it->second);
            filled_.erase(it);
            SDL_SetTextureBlendMode(ready.get(), SDL_BLENDMODE_BLEND);
            return ready;
        }
        std::string why = refused_[name].empty() ? "" : ": " + refused_[name];
        refused_.erase(name);
        logLine("Missing image \"" + name + "\" (" + fileOf(name).string() + ")" + why);
        return std::nullopt;
    });
    return t ? t->get() : nullptr;
}

// An image `o` draws now (its parts' tables say which) that nothing has loaded, decoded or begun to decode.
void ImageTextures::addUnloaded(SceneObject& o, std::vector<std::string>& names) const {
    auto want = [&](const std::string& name) {
        if (!name.empty() && !textures_.known(name) && !refused_.contains(name) && !filled_.contains(name) &&
            std::find(decoding_.begin(), decoding_.end(), name) == decoding_.end() &&
            std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    forEachImageOf(o, true, want);
}

std::vector<std::string> ImageTextures::filesOf(const std::vector<std::string>& names) const {
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back(fileOf(name).string());
    return files;
}

// A photo's images are kept in the player's folder; every other image is in the data folder.
std::filesystem::path ImageTextures::fileOf(const std::string& name) const {
    if (name.starts_with(photoImageFolder)) return photoImageFile(engine_.playerDir(), set_->folder, name);
    return imageFile(engine_.dataDir(), *set_, name);
}

// Decodes `first` together with every other image a shown object names that is not loaded yet, in one batch:
// a scene's first frame, or an image nothing preloaded. Images past the batch's memory are left for their own
// first draw, which decodes them in a batch of their own.
void ImageTextures::decodeShown(const std::string& first) {
    std::vector<std::string> names{first};
    for (SceneObject* o : engine_.world().objects())
        if (o->activeInHierarchy()) addUnloaded(*o, names);
    begin(std::move(names));
    collect();
}

// The retired board's textures are spares by then, so the new images are decoded straight into them.
void ImageTextures::preload(std::initializer_list<SceneObject*> roots) {
    collect();
    spareUnnamed(named(true));
    std::vector<std::string> names;
    std::vector<SceneObject*> stack(roots);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o || !o->activeInHierarchy()) continue;
        addUnloaded(*o, names);
        for (SceneObject* child : o->children()) stack.push_back(child);
    }
    if (!names.empty()) begin(std::move(names));
}

// Starts decoding `names` on the helper threads, on the software renderer straight into locked textures.
void ImageTextures::begin(std::vector<std::string> names) {
    targets_.clear();
    targets_.resize(names.size());
    PixelTarget lockedTexture = [&](size_t i, int width, int height) -> uint32_t* {
        TexturePtr t(newTexture(width, height));
        void* pixels = nullptr;
        int pitch = 0;
        if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
        if (pitch != width * 4) { SDL_UnlockTexture(t.get()); return nullptr; }
        targets_[i] = std::move(t);
        return static_cast<uint32_t*>(pixels);
    };
    decoder_.start(filesOf(names), pixelFormat_, software_ ? lockedTexture : PixelTarget{});
    decoding_ = std::move(names);
}

// The batch under way, finished: each image is uploaded as it lands and its pixels go before the next is
// decoded, so the batch's memory is one image's; its texture waits in `filled_` for its first draw. A target
// whose decoding failed gives way to SDL_image's try at the file; why an image could not be had waits in
// `refused_` for the one line its first draw logs; an image past the batch's memory waits for its first draw.
void ImageTextures::collect() {
    if (decoding_.empty()) return;
    std::vector<DecodedImage> images = decoder_.finish([&](size_t i, DecodedImage& image) {
        if (targets_[i]) SDL_UnlockTexture(targets_[i].get());
        if (image.inTarget) return;
        targets_[i].reset(image ? upload(image) : nullptr);
        if (image && !targets_[i]) image.refused = std::string("cannot be made a texture (") + SDL_GetError() + ")";
        image.pixels.reset();
    });
    for (size_t i = 0; i < decoding_.size(); ++i) {
        if (targets_[i]) filled_[decoding_[i]] = std::move(targets_[i]);
        else if (!images[i].deferred) refused_[decoding_[i]] = images[i].refused;
    }
    decoding_.clear();
    targets_.clear();
}

void ImageTextures::release(const Names& named) {
    collect();
    std::erase_if(refused_, [&](const auto& entry) { return !named.contains(entry.first); });
    std::erase_if(filled_, [&](const auto& entry) { return !named.contains(entry.first); });
    spare_.clear();
    spareUnnamed(named);
}

ImageTextures::Names ImageTextures::named(bool retiredGo) const {
    Names images;
    for (SceneObject* o : engine_.world().objects()) {
        if (retiredGo && o->destroyed()) continue;
        forEachImageOf(*o, false, [&](const std::string& name) { images.insert(name); });
    }
    return images;
}

void ImageTextures::spareUnnamed(const Names& named) {
    std::vector<TexturePtr> released = textures_.take([&](const std::string& name) {
        if (named.contains(name)) return true;
        gone_(textures_.find(name)->get());
        return false;
    });
    for (TexturePtr& t : released) {
        int w = 0, h = 0;
        SDL_QueryTexture(t.get(), nullptr, nullptr, &w, &h);
        spare_.emplace(std::pair{w, h}, std::move(t));
    }
}

bool ImageTextures::chooseSet(int pixelHeight) {
    const ImageSet* wanted = &availableImageSet(engine_.dataDir(), pixelHeight);
    if (wanted == set_) return false;
    collect();
    for (const std::string& name : textures_.keys()) gone_(textures_.find(name)->get());
    textures_.release([](const std::string&) { return false; });
    refused_.clear();
    filled_.clear();
    spare_.clear();
    set_ = wanted;
    return true;
}

void ImageTextures::endDraw() { spare_.clear(); }

std::vector<std::string> ImageTextures::held() const {
    std::vector<std::string> names = textures_.keys();
    for (const auto& [name, texture] : filled_) names.push_back(name);
    for (const auto& [name, why] : refused_) names.push_back(name);
    names.insert(names.end(), decoding_.begin(), decoding_.end());
    return names;
}

// A texture for an image: a spare of its size, else a new one (on the software renderer one that can be
// locked, which there is the same memory as any other).
SDL_Texture* ImageTextures::newTexture(int width, int height) {
    if (auto it = spare_.find({width, height}); it != spare_.end()) {
        SDL_Texture* t = it->second.release();
        spare_.erase(it);
        return t;
    }
    int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    return SDL_CreateTexture(sdl_, pixelFormat_, access, width, height);
}

SDL_Texture* ImageTextures::upload(const DecodedImage& image) {
    SDL_Texture* t = newTexture(image.width, image.height);
    if (t && SDL_UpdateTexture(t, nullptr, image.pixels.get(), image.width * 4) == 0) return t;
    if (t) SDL_DestroyTexture(t);
    return nullptr;
}

} // namespace sj
