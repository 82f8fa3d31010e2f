// Reading and writing the engine parts of an object (transform, sprite, collider, body, audio, camera,
// control) in the scene-file format; cloning a live object writes it out and reads it back.
#pragma once
#include "platform/internal/engine_only.h"
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/object.h"
#include "platform/internal/part_fields.h"

namespace sj {

using RefReader = std::function<ObjRef(const nlohmann::json&)>;
using RefWriter = std::function<nlohmann::json(ObjRef)>;
using KeyReport = std::function<void(const std::string& key)>;

// Reports each key the scene-file form does not know, as a path ("sprite.imgae", "ui.onClick.targte"): in an
// object (its own keys, its parts, its components' entries and its bindings; not its children) or at the top
// of a scene or scene-part file. The readers skip such keys, so the rest of the object still loads.
void reportUnknownKeys(const nlohmann::json& desc, const KeyReport& report);
void reportUnknownFileKeys(const nlohmann::json& file, bool part, const KeyReport& report);
// The loader's use of the two: one log line per unknown key, naming the key, the object and the file.
void logUnknownKeys(const nlohmann::json& desc, const std::string& object, const std::string& source);
void logUnknownFileKeys(const nlohmann::json& file, bool part, const std::string& source);

// A reference as the scene-file form writes it, for fields and binding targets alike: {"ref": "ID"}, ID an
// object's id in the same file (with its parts); a clone's data names a live object outside the cloned tree
// as "#N", N its engine id. An empty id or null is no reference.
nlohmann::json refTo(const std::string& id);
// The id a reference names: empty for no reference, none when the value is not {"ref": ID}.
std::optional<std::string> refId(const nlohmann::json& ref);
std::optional<uint32_t> liveObjectId(const std::string& id);

// The fields a table describes (part_fields.h), read from and written to their data. A value of the wrong type
// or range goes to `bad` (its key, what is wanted, the value) and the field keeps what it had; a key given as
// null reads as absent. References are read only with `refs`, bindings never (readBindings reads them).
using BadValue = std::function<void(const std::string& key, const std::string& want, const nlohmann::json& value)>;
template <class P>
void readFields(P& part, const nlohmann::json& data, std::span<const PartField<P>> fields, const BadValue& bad,
                const RefReader* refs = nullptr);
template <class P> nlohmann::json writeFields(const P& part, std::span<const PartField<P>> fields, const RefWriter& refs);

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
    const nlohmann::json& data() const { return data_; }
    void bad(const std::string& key, const std::string& want, const nlohmann::json& value) const;

private:
    const nlohmann::json& data_;
    std::string prefix_;
    DataPlace at_;
};

// The object's own values and its parts; its bindings once every object of the file exists.
void readParts(SceneObject& obj, const nlohmann::json& desc, const std::string& source);
void readBindings(SceneObject& obj, const nlohmann::json& desc, const RefReader& refs, const std::string& source);
nlohmann::json writeParts(SceneObject& obj, const RefWriter& refs);

} // namespace sj
