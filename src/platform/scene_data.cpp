// The scene-file form of an object's engine parts, read and written by walking the parts' field tables (part_fields.h).
// Unknown keys are reported and skipped, and so is each value of the wrong type or range (one log line each).
#include "platform/internal/scene_data.h"
#include <algorithm>
#include "platform/internal/data_values.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/log.h"
#include "platform/particles.h"

namespace sj {
namespace {
using nlohmann::json;
using Keys = std::vector<std::string_view>;

// The keys of the file and of an object besides its parts (whose keys are their tables'); the readers below
// and the loader read exactly these.
const Keys kSceneKeys = {"name", "includes", "objects"};
// A part has no "includes", so parts do not nest: the key is reported as unknown there.
const Keys kPartKeys = {"objects"};
// A key that a reader learns to use must be added here as well, or it is reported as unknown
// although it takes effect.
const Keys kObjectKeys = {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const Keys kComponentKeys = {"type", "enabled", "fields"};

bool listed(const Keys& keys, std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
template <class P> bool listed(std::span<const PartField<P>> fields, std::string_view key) {
    return std::any_of(fields.begin(), fields.end(), [&](const PartField<P>& f) { return key == f.key; });
}
bool partKey(std::string_view key) {
    // forEachPart offers no early way out here, so the result is gathered over all the kinds.
    bool found = false;
    forEachPart([&](const auto& kind) { found |= key == kind.key; });
    return found;
}

template <class Known> void reportUnknown(const json& j, const Known& known, const std::string& prefix, const KeyReport& report) {
    if (!j.is_object()) return;
    for (auto& [key, value] : j.items())
        if (!known(key)) report(prefix + key);
}

const json& valueAt(const json& data, const char* key) {
    // One shared null stands for a missing key, so callers get a reference in every case and treat
    // a missing key and an explicit null alike. The reference otherwise points into data and lasts
    // no longer than it.
    static const json none;
    if (!data.is_object()) return none;
    auto it = data.find(key);
    return it != data.end() ? *it : none;
}

std::string enumNames(std::span<const char* const> names) {
    std::string out = "one of ";
    // Two names a and b give: one of "a", "b".
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    return out;
}

// The branch is chosen at compile time by the type of the field. A value that does not fit goes to
// bad and leaves the field as it was, so a default set earlier survives.
template <class P> void readValue(const PartField<P>& field, const json& v, const BadValue& bad, const RefReader* refs, auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, EnumValue>) {
        // The stored index is the name's position in the table, so the order of the names must
        // match the numbering of the enum. A value that is no string takes the same path as an
        // unknown name.
        auto it = v.is_string() ? std::find(field.names.begin(), field.names.end(), v.get<std::string>()) : field.names.end();
        if (it != field.names.end()) value.index = static_cast<int>(it - field.names.begin());
        else bad(field.key, enumNames(field.names), v);
    } else if constexpr (std::is_same_v<T, ObjRef>) {
        // Without a reader the reference is left alone, as in a check, where there are no live
        // objects to point to.
        if (refs) value = (*refs)(v);
    } else if constexpr (std::is_same_v<T, Binding>) {
        // read by readBindings, once every object exists
    } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
        using E = typename T::value_type;
        T read;   // whole or not at all
        bool ok = v.is_array();
        // Stops at the first element that does not convert: for a list of numbers, [1, "x", 3]
        // fails at "x" and the field keeps its old list. An empty list passes and replaces the old
        // one with nothing.
        for (size_t i = 0; ok && i < v.size(); ++i) {
            std::optional<E> e = dataAs<E>(v[i]);
            if (e) read.push_back(*std::move(e));
            ok = e.has_value();
        }
        if (ok) value = std::move(read);
        else bad(field.key, "a list, each " + dataKind<E>(), v);
    } else {
        if (std::optional<T> read = dataAs<T>(v)) value = *std::move(read);
        else bad(field.key, dataKind<T>(), v);
    }
}

template <class P> json writeValue(const PartField<P>& field, const RefWriter& refs, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, EnumValue>) {
        // An index outside the table is written as the first name, so the table of an enum field
        // must not be empty.
        return value.index >= 0 && size_t(value.index) < field.names.size() ? field.names[size_t(value.index)] : field.names[0];
    } else if constexpr (std::is_same_v<T, ObjRef>) {
        return refs(value);
    } else if constexpr (std::is_same_v<T, Binding>) {
        // An empty binding becomes null, which the readers take as absent, so it comes back empty.
        return value.empty() ? json() : writeFields(value, fieldsOf<Binding>(), refs);
    } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
        json out = json::array();
        // Each element is written by the same function with the same field, so lists of references
        // or enums need no code of their own.
        for (const auto& e : value) out.push_back(writeValue(field, refs, e));
        return out;
    } else if constexpr (requires { toData(value); }) {
        // Types with a toData go through it; the branch below is left for those that json takes
        // directly, such as numbers and strings.
        return toData(value);
    } else {
        return value;
    }
}
} // namespace

template <class P>
void readFields(P& part, const json& data, std::span<const PartField<P>> fields, const BadValue& bad, const RefReader* refs) {
    for (const PartField<P>& field : fields) {
        const json& v = valueAt(data, field.key);
        // Records whether the key was there at all, before a missing one is skipped. It is true
        // even when the value then turns out bad.
        if (field.given) part.*field.given = !v.is_null();
        // Runs whether or not the key is present, and before the value is read, so that what the
        // file says wins over the preset.
        if (field.preset) field.preset(part);
        if (v.is_null()) continue;
        withValue(part, field, [&](auto& value) { readValue(field, v, bad, refs, value); });
    }
}

template <class P> json writeFields(const P& part, std::span<const PartField<P>> fields, const RefWriter& refs) {
    json out = json::object();
    for (const PartField<P>& field : fields) {
        // Leaves the key out, so that reading the result back also finds it not given.
        if (field.given && !(part.*field.given)) continue;
        withValue(part, field, [&](const auto& value) { out[field.key] = writeValue(field, refs, value); });
    }
    return out;
}

// The templates' bodies are in this file only, so each part type used elsewhere needs its line
// below; without it the program does not link.
#define SJ_PART_FIELDS(P)                                                                                          \
    template void readFields<P>(P&, const json&, std::span<const PartField<P>>, const BadValue&, const RefReader*); \
    template json writeFields<P>(const P&, std::span<const PartField<P>>, const RefWriter&);
SJ_PART_FIELDS(Sprite)
SJ_PART_FIELDS(Collider)
SJ_PART_FIELDS(Body)
SJ_PART_FIELDS(AudioSource)
SJ_PART_FIELDS(CameraPart)
SJ_PART_FIELDS(Control)
SJ_PART_FIELDS(Binding)
SJ_PART_FIELDS(ParticleEmitter)
#undef SJ_PART_FIELDS

DataReader::DataReader(const json& data, std::string prefix, DataPlace at) : data_(data), prefix_(std::move(prefix)), at_(at) {}

std::optional<DataReader> DataReader::part(const json& desc, const char* key, DataPlace at) {
    DataReader object(desc, "", at);
    // Three cases: an object gives a reader whose prefix is the key, an absent key gives nothing
    // in silence, and any other value is logged and then treated as absent.
    const json& j = object.value(key);
    if (j.is_object()) return DataReader(j, std::string(key) + ".", std::move(at));
    if (!j.is_null()) object.bad(key, "an object", j);
    return std::nullopt;
}

const json& DataReader::value(const char* key) const { return valueAt(data_, key); }

bool DataReader::has(const char* key) const { return !value(key).is_null(); }

void DataReader::bad(const std::string& key, const std::string& want, const json& v) const {
    // The prefix makes the key a path: "text" read under "ui." is logged as "ui.text".
    logLine("Bad value for " + prefix_ + key + " on " + at_.object + " in " + at_.source + ": want " + want + ", not " +
            shortText(v) + " (skipped)");
}

template <class T> void DataReader::read(const char* key, T& field) const {
    const json& j = value(key);
    // Neither a missing nor a bad value touches field, so the caller's default stands in both
    // cases; only the bad one is logged.
    if (j.is_null()) return;
    if (std::optional<T> v = dataAs<T>(j)) field = *std::move(v);
    else bad(key, dataKind<T>(), j);
}
// The types a field may be read as from other files; a further type needs its own line here.
template void DataReader::read<int>(const char*, int&) const;
template void DataReader::read<float>(const char*, float&) const;
template void DataReader::read<bool>(const char*, bool&) const;
template void DataReader::read<std::string>(const char*, std::string&) const;
template void DataReader::read<Vec2>(const char*, Vec2&) const;
template void DataReader::read<Vec3>(const char*, Vec3&) const;
template void DataReader::read<Color>(const char*, Color&) const;

const json& DataReader::list(const char* key) const {
    // Callers can loop over the result without a test: an absent or wrong value gives this empty
    // array, and the wrong one is logged.
    static const json none = json::array();
    const json& j = value(key);
    if (j.is_array()) return j;
    if (!j.is_null()) bad(key, "a list", j);
    return none;
}

void reportUnknownFileKeys(const json& file, bool part, const KeyReport& report) {
    const Keys& keys = part ? kPartKeys : kSceneKeys;
    reportUnknown(file, [&](const std::string& k) { return listed(keys, k); }, "", report);
}

void reportUnknownKeys(const json& d, const KeyReport& report) {
    if (!d.is_object()) return;
    // A part's own key counts as known even if its value is no object; the part's inner keys are
    // walked separately below.
    reportUnknown(d, [](const std::string& k) { return listed(kObjectKeys, k) || partKey(k); }, "", report);
    // The path of a component's key carries no position: a stray "x" in any entry is reported as
    // "components.x".
    if (auto list = d.find("components"); list != d.end() && list->is_array())
        for (const json& c : *list) reportUnknown(c, [](const std::string& k) { return listed(kComponentKeys, k); }, "components.", report);
    forEachPart([&](const auto& kind) {
        const json& part = valueAt(d, kind.key);
        std::string prefix = std::string(kind.key) + ".";
        // The prefix names the part, and a binding's keys get the field's name as well, one level
        // deeper.
        reportUnknown(part, [&](const std::string& k) { return listed(kind.fields, k); }, prefix, report);
        for (const auto& field : kind.fields)
            if (field.use == FieldUse::Binding)
                reportUnknown(valueAt(part, field.key), [](const std::string& k) { return listed(fieldsOf<Binding>(), k); },
                              prefix + field.key + ".", report);
    });
}

void logUnknownKeys(const json& d, const std::string& object, const std::string& source) {
    reportUnknownKeys(d, [&](const std::string& key) {
        logLine("Unknown key \"" + key + "\" on " + object + " in " + source + " (skipped)");
    });
}

void logUnknownFileKeys(const json& file, bool part, const std::string& source) {
    reportUnknownFileKeys(file, part, [&](const std::string& key) {
        logLine("Unknown key \"" + key + "\" in " + source + " (skipped)");
    });
}

json refTo(const std::string& id) { return {{"ref", id}}; }

// An empty string means a valid "no reference", while no value means malformed data, so callers
// must tell the two apart. A bare string such as "Door" is malformed: it has no "ref".
std::optional<std::string> refId(const json& ref) {
    if (ref.is_null()) return std::string();
    const json& id = valueAt(ref, "ref");
    if (!id.is_string()) return std::nullopt;
    return id.get<std::string>();
}

std::optional<uint32_t> liveObjectId(const std::string& id) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // At most nine digits are taken, so the number is at most 999999999 and the cast to 32 bits
    // loses nothing. "#42" gives 42, while "#", "42" and "#4a" give no value.
    if (id.size() < 2 || id.size() > 10 || id[0] != '#' || !std::all_of(id.begin() + 1, id.end(), digit)) return std::nullopt;
    return static_cast<uint32_t>(std::stoull(id.substr(1)));
}

// Sets the object's own values and adds the parts that d holds. The "active", "components" and
// "children" keys are not read here, and bindings wait for readBindings because their targets may
// not exist yet.
void readParts(SceneObject& obj, const json& d, const std::string& source) {
    DataPlace at{obj.name(), source};
    DataReader r(d, "", at);
    // Each setter runs even when its key is absent, so the object gets the default given here
    // instead of keeping what it had.
    obj.setTag(r.get("tag", std::string()));
    obj.setLayer(r.get("layer", 0));
    obj.setLocalPosition(r.get("position", Vec3{}));
    obj.setLocalRotation(r.get("rotation", 0.0f));
    obj.setLocalScale(r.get("scale", Vec3{1, 1, 1}));
    forEachPart([&](const auto& kind) {
        std::optional<DataReader> part = DataReader::part(d, kind.key, at);
        if (!part) return;
        // The part is added to the object first and then filled in place, so fields the data
        // leaves out keep the part's own defaults.
        readFields(kind.add(obj), part->data(), kind.fields, [&](const std::string& key, const std::string& want, const json& v) {
            part->bad(key, want, v);
        });
    });
    if (Control* c = obj.control()) c->text = obj.engine().texts().resolve(c->text);   // "@key": the player's language
}

// Must come after readParts, which creates the control, and after the objects that bindings may
// name exist. An object without a control, or whose data has no control object, is left alone.
void readBindings(SceneObject& obj, const json& d, const RefReader& refs, const std::string& source) {
    Control* c = obj.control();
    const PartKind<Control>& kind = partKind<Control>();
    const json& ui = valueAt(d, kind.key);
    if (!c || !ui.is_object()) return;
    DataPlace at{obj.name(), source};
    DataReader control(ui, std::string(kind.key) + ".", at);
    for (const PartField<Control>& field : kind.fields) {
        if (field.use != FieldUse::Binding) continue;
        const json& j = control.value(field.key);
        if (j.is_null()) continue;
        // A wrong value is logged and only this binding is skipped; the control's other bindings
        // are still read.
        if (!j.is_object()) { control.bad(field.key, "a binding object", j); continue; }
        DataReader binding(j, std::string(kind.key) + "." + field.key + ".", at);
        withValue(*c, field, [&](auto& value) {
            // withValue takes a lambda that has to compile for the other field types too; the
            // compile-time test keeps the binding code out of those.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Binding>)
                readFields(value, j, fieldsOf<Binding>(), [&](const std::string& key, const std::string& want, const json& v) {
                    binding.bad(key, want, v);
                }, &refs);
        });
    }
}

// Writes what readParts and readBindings take in, plus the active flag. The name, id, components
// and children are not included, so the caller has to supply them.
json writeParts(SceneObject& obj, const RefWriter& refs) {
    json d;
    d["tag"] = obj.tag();
    d["layer"] = obj.layer();
    d["active"] = obj.activeSelf();
    d["position"] = toData(obj.localPosition());
    d["rotation"] = obj.localRotation();
    d["scale"] = toData(obj.localScale());
    forEachPart([&](const auto& kind) {
        // A part the object lacks gets no key at all, so reading the data back does not create it.
        if (const auto* part = kind.find(obj)) d[kind.key] = writeFields(*part, kind.fields, refs);
    });
    return d;
}

} // namespace sj
