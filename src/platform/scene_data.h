// Reading and writing the engine parts of an object (transform, sprite, collider, body, audio, camera,
// control) in the scene-file format; cloning a live object writes it out and reads it back.
#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/object.h"

namespace sj {

using RefReader = std::function<ObjRef(const nlohmann::json&)>;
using RefWriter = std::function<nlohmann::json(ObjRef)>;
using KeyReport = std::function<void(const std::string& key)>;

// Reports each key the scene-file form does not know, as a path ("sprite.imgae", "ui.onClick.targte"): in an
// object (its own keys, its parts, its components' entries and its bindings; not its children) or at the top
// of a scene or scene-part file. The readers skip such keys, so the rest of the object still loads.
void reportUnknownKeys(const nlohmann::json& desc, const KeyReport& report);
void reportUnknownFileKeys(const nlohmann::json& file, bool part, const KeyReport& report);
const std::vector<std::string_view>& bindingNames();   // the control keys that hold a binding ("onClick", ...)
// The loader's use of the two: one log line per unknown key, naming the key, the object and the file.
void logUnknownKeys(const nlohmann::json& desc, const std::string& object, const std::string& source);
void logUnknownFileKeys(const nlohmann::json& file, bool part, const std::string& source);
// A scene or scene-part file as read: its repeats expanded (throws on a malformed one), its unknown keys logged.
void prepareSceneFile(nlohmann::json& file, bool part, const std::string& source);

// A reference as the scene-file form writes it, for fields and binding targets alike: {"ref": "ID"}, ID an
// object's id in the same file (with its parts); a clone's data names a live object outside the cloned tree
// as "#N", N its engine id. An empty id or null is no reference.
nlohmann::json refTo(const std::string& id);
std::optional<uint32_t> liveObjectId(const std::string& id);

void readParts(SceneObject& obj, const nlohmann::json& desc);
void readBindings(SceneObject& obj, const nlohmann::json& desc, const RefReader& refs);
nlohmann::json writeParts(SceneObject& obj, const RefWriter& refs);

Vec3 readVec3(const nlohmann::json& j, Vec3 fallback);

} // namespace sj
