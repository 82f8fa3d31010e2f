// The images sprites and controls draw, as textures by name from the density set the screen wants: decoded at
// their first draw, or in a batch begun earlier on the decoding threads; released when nothing alive names them.
#pragma once
#include "platform/internal/engine_only.h"
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "platform/asset_cache.h"
#include "platform/internal/image_decode.h"
#include "platform/internal/prepared_images.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sj {

class Engine;
class SceneObject;
struct ImageSet;

// The renderer's first texture format: decoding images into it makes an upload a plain copy.
uint32_t texturePixelFormat(SDL_Renderer* sdl);

class ImageTextures {
public:
    using Names = std::set<std::string, std::less<>>;
    // `software`: SDL's software renderer, whose textures are plain memory that images can be decoded into.
    // `pixelFormat`: the layout textures are made in (texturePixelFormat gives the renderer's favourite).
    // `gone` hears of every texture before it goes or becomes a spare (what was prepared or drawn from it must
    // go too: a spare's next image has the same size and the same texture pointer).
    ImageTextures(Engine& engine, SDL_Renderer* sdl, bool software, uint32_t pixelFormat, std::function<void(SDL_Texture*)> gone);
    ~ImageTextures();

    // The texture of image `name`; on first use it is decoded, with every other shown image not loaded yet.
    // A missing image logs one line and gives null, then and ever after.
    SDL_Texture* get(const std::string& name);
    // Begins decoding the images the roots (null ones skipped) and their shown descendants name, in one batch
    // on the decoding threads while the caller goes on.
    void preload(std::initializer_list<SceneObject*> roots);
    // Lets go of every image `named` does not hold; its textures wait as spares until the end of the next draw.
    void release(const Names& named);
    // The images live objects name (with `retiredGo`, not those of objects the frame destroys).
    Names named(bool retiredGo) const;
    // Takes the density set for a screen `pixelHeight` tall: after a resize across sets every image goes, and
    // the next draw loads them from the new set. True when the set changed.
    bool chooseSet(int pixelHeight);
    void endDraw();   // the spares no new image took go

    const ImageSet& set() const { return *set_; }
    std::vector<std::string> held() const;   // as textures, decoding, or refused and not drawn yet

private:
    void addUnloaded(SceneObject& o, std::vector<std::string>& names) const;
    std::vector<std::string> filesOf(const std::vector<std::string>& names) const;
    std::filesystem::path fileOf(const std::string& name) const;
    void decodeShown(const std::string& first);
    void begin(std::vector<std::string> names);
    void collect();
    void spareUnnamed(const Names& named);
    SDL_Texture* newTexture(int width, int height);
    SDL_Texture* upload(const DecodedImage& image);

    Engine& engine_;
    SDL_Renderer* sdl_;
    bool software_;
    uint32_t pixelFormat_;   // what images are decoded into and textures made in
    std::function<void(SDL_Texture*)> gone_;
    const ImageSet* set_;
    AssetCache<std::string, TexturePtr> textures_;
    ImageDecoder decoder_;
    std::map<std::string, std::string> refused_;    // images a batch could not have, with why, not drawn yet
    std::vector<std::string> decoding_;             // the images of the batch the decoder has under way
    std::vector<TexturePtr> targets_;               // per image of that batch: the locked texture it decodes into
    std::map<std::string, TexturePtr> filled_;      // images of a batch, each in its texture, not drawn yet
    // Textures of the images that went at the last release or preload, kept until the end of the next draw: the
    // next picture's images have the sizes of the last one's, so they go into these, not into new memory.
    std::multimap<std::pair<int, int>, TexturePtr> spare_;
};

} // namespace sj
