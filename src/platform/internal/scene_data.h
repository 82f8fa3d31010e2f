// Reading and writing the engine parts of an object (transform, sprite, collider, body, audio, camera,
// control) in the scene-file format; cloning a live object writes it out and reads it back.
#pragma once
#include "platform/internal/engine_only.h"
#include <functional>
#include <optional>
#include <string>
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

// Where a value is read, for the log line of one that cannot be used: the object's name and the file.
struct DataPlace {
    std::string object;
    std::string source;
};

// The values of one part of an object's data (or of the object itself), each checked as it is read: a value
// of the wrong type or out of range is one log line naming the field, the object and the file
// (`Bad value for sprite.order on piece3 in scene gra: want ..., not 1e300 (skipped)`) and the field keeps
// what it had. A key given as null reads as absent.
class DataReader {
public:
    DataReader(const nlohmann::json& data, std::string prefix, DataPlace at);
    // The part under `key` of an object's data ("sprite", "ui", ...): none when absent, and none with a log
    // line when it is not an object.
    static std::optional<DataReader> part(const nlohmann::json& desc, const char* key, DataPlace at);
    template <class T> void read(const char* key, T& field) const;
    template <class T> T get(const char* key, T fallback) const { read(key, fallback); return fallback; }
    // The list under `key`: absent gives none, anything but a list is logged and gives none.
    const nlohmann::json& list(const char* key) const;
    bool has(const char* key) const;
    const nlohmann::json& value(const char* key) const;   // null when absent
    void bad(const std::string& key, const std::string& want, const nlohmann::json& value) const;

private:
    const nlohmann::json& data_;
    std::string prefix_;
    DataPlace at_;
};

void readParts(SceneObject& obj, const nlohmann::json& desc, const std::string& source);
void readBindings(SceneObject& obj, const nlohmann::json& desc, const RefReader& refs, const std::string& source);
nlohmann::json writeParts(SceneObject& obj, const RefWriter& refs);


} // namespace sj
