// Platform-internal (it brings the JSON library; game code reaches loading through World): scenes and
// templates read from the data folder and built into objects, and live objects copied through their data.
#pragma once
#include "platform/internal/engine_only.h"
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "platform/asset_cache.h"
#include "platform/math.h"

namespace sj {

class DataReader;
class SceneObject;
class World;

class SceneLoader {
public:
    // `playerDir`: the player's folder, where a photo's board template is kept (empty: none).
    SceneLoader(World& world, std::filesystem::path dataDir, std::filesystem::path playerDir = {});

    bool loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return sceneName_; }
    const nlohmann::json* templateData(std::string_view name);   // parsed once, kept while a copy of it lives
    std::optional<Vec3> templatePosition(std::string_view name);
    SceneObject* cloneTemplate(std::string_view templateName, Vec3 position, float rotation);
    SceneObject& clone(SceneObject& original, Vec3 position, float rotation);
    // After a frame that removed objects: forgets copies that went and frees the templates no live copy
    // came from. True when a copy went or `sceneReplaced`, so the caller frees its own unused assets too.
    bool releaseRetired(bool sceneReplaced);
    std::vector<std::string> loadedTemplates() const { return templates_.keys(); }

private:
    struct Build;
    SceneObject* buildObject(const nlohmann::json& desc, SceneObject* parent, Build& b, int depth = 0);
    void addComponent(SceneObject& obj, const nlohmann::json& entry, const DataReader& object, Build& b);
    void resolve(Build& b);
    // `keysChecked`: the data's keys were checked once already (a template when it was read, a copy of a live
    // object made from its own description), so the hundred-and-twenty-eight copies of a tile log nothing new.
    SceneObject* instantiate(const nlohmann::json& desc, const std::string& source, Vec3* position, float* rotation,
                             const std::string* name, bool keysChecked);
    nlohmann::json describe(SceneObject& obj, std::map<uint32_t, std::string>& ids) const;
    // The world's steps the loader takes, forwarded to the world so the loading code names each one it takes.
    SceneObject& createObject(std::string name, SceneObject* parent);
    SceneObject* object(uint32_t id) const;
    void destroy(SceneObject& obj);
    void awakenTree(SceneObject& obj);

    World& world_;
    std::filesystem::path dataDir_;
    std::filesystem::path playerDir_;
    std::string sceneName_;
    AssetCache<std::string, nlohmann::json> templates_;
    std::vector<std::pair<std::string, uint32_t>> templateCopies_;   // template name, root of a live copy
};

} // namespace sj
