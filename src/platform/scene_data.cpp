// The scene-file form of an object's engine parts. Unknown keys are reported and skipped, and so is each value
// of the wrong type or range (one log line each), so the rest of the object still loads.
#include "platform/internal/scene_data.h"
#include <algorithm>
#include "platform/internal/data_values.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/log.h"
#include "platform/internal/scene_repeat.h"

namespace sj {
namespace {
using nlohmann::json;
using Keys = std::vector<std::string_view>;

// Every key the scene-file form knows, per level; the readers below read exactly these.
const Keys kSceneKeys = {"name", "includes", "objects"};
const Keys kPartKeys = {"objects"};
const Keys kObjectKeys = {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "sprite",
                          "collider", "body", "audio", "camera", "ui", "components", "children"};
const Keys kComponentKeys = {"type", "enabled", "fields"};
const Keys kSpriteKeys = {"image", "ppu", "order", "color", "enabled"};
const Keys kColliderKeys = {"shape", "size", "radius", "offset", "trigger", "enabled"};
const Keys kBodyKeys = {"type", "gravityScale", "bounce", "bounceThreshold", "friction", "mass"};
const Keys kAudioKeys = {"clip", "loop", "mute", "volume", "playOnStart", "stream"};
const Keys kCameraKeys = {"size", "background"};
const Keys kControlKeys = {"kind", "anchor", "size", "image", "color", "fill", "fillMethod", "text", "fontSize",
                           "textColor", "interactable", "enabled", "raycast", "isOn", "onImage", "group",
                           "onClick", "onPress", "onRelease", "onValueChanged", "onDrag"};
const Keys kBindingKeys = {"target", "component", "method", "arg", "when"};
const Keys kBindingNames = {"onClick", "onPress", "onRelease", "onValueChanged", "onDrag"};

void reportUnknown(const json& j, const Keys& known, const std::string& prefix, const KeyReport& report) {
    if (!j.is_object()) return;
    for (auto& [key, value] : j.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) report(prefix + key);
}

json vec2(Vec2 v) { return {v.x, v.y}; }
json color(Color c) { return {c.r, c.g, c.b, c.a}; }

BodyType bodyType(const std::string& s) {
    return s == "kinematic" ? BodyType::Kinematic : s == "static" ? BodyType::Static : BodyType::Dynamic;
}
const char* bodyTypeName(BodyType t) {
    return t == BodyType::Kinematic ? "kinematic" : t == BodyType::Static ? "static" : "dynamic";
}
ControlKind controlKind(const std::string& s) {
    if (s == "button") return ControlKind::Button;
    if (s == "toggle") return ControlKind::Toggle;
    if (s == "text") return ControlKind::Text;
    if (s == "hold") return ControlKind::Hold;
    return ControlKind::Image;
}
const char* controlKindName(ControlKind k) {
    switch (k) {
    case ControlKind::Button: return "button";
    case ControlKind::Toggle: return "toggle";
    case ControlKind::Text: return "text";
    case ControlKind::Hold: return "hold";
    case ControlKind::Image: break;
    }
    return "image";
}

void readSprite(Sprite& s, const DataReader& j) {
    j.read("image", s.image);
    j.read("ppu", s.ppu);
    j.read("order", s.order);
    j.read("color", s.color);
    j.read("enabled", s.enabled);
}

void readCollider(Collider& c, const DataReader& j) {
    c.shape = j.get("shape", std::string("box")) == "circle" ? ColliderShape::Circle : ColliderShape::Box;
    j.read("size", c.size);
    j.read("radius", c.radius);
    j.read("offset", c.offset);
    j.read("trigger", c.trigger);
    j.read("enabled", c.enabled);
}

void readBody(Body& b, const DataReader& j) {
    b.type = bodyType(j.get("type", std::string("dynamic")));
    j.read("gravityScale", b.gravityScale);
    j.read("bounce", b.bounce);
    j.read("friction", b.friction);
    j.read("bounceThreshold", b.bounceThreshold);
    j.read("mass", b.mass);
}

void readAudio(AudioSource& a, const DataReader& j) {
    j.read("clip", a.clip);
    j.read("loop", a.loop);
    j.read("mute", a.mute);
    j.read("volume", a.volume);
    j.read("playOnStart", a.playOnStart);
    j.read("stream", a.stream);
}

void readCamera(CameraPart& c, const DataReader& j) {
    j.read("size", c.size);
    j.read("background", c.background);
}

void readControl(Control& c, const DataReader& j) {
    c.kind = controlKind(j.get("kind", std::string("image")));
    j.read("anchor", c.anchor);
    j.read("size", c.size);
    j.read("image", c.image);
    j.read("color", c.color);
    c.setFill(j.get("fill", 1.0f));
    c.fillMethod = j.get("fillMethod", std::string("horizontal")) == "radial" ? FillMethod::Radial : FillMethod::Horizontal;
    j.read("text", c.text);
    j.read("fontSize", c.fontSize);
    j.read("textColor", c.textColor);
    j.read("interactable", c.interactable);
    j.read("enabled", c.enabled);
    c.raycast = j.get("raycast", c.kind != ControlKind::Text);
    j.read("isOn", c.isOn);
    j.read("onImage", c.onImage);
    j.read("group", c.group);
}

// A binding under `name` of a control's data; null or absent: none.
Binding readBinding(const DataReader& ui, const char* name, const RefReader& refs, DataPlace at) {
    Binding b;
    const json& j = ui.value(name);
    if (j.is_null()) return b;
    if (!j.is_object()) { ui.bad(name, "a binding object", j); return b; }
    DataReader r(j, "ui." + std::string(name) + ".", at);
    b.target = refs(r.value("target"));
    r.read("component", b.component);
    r.read("method", b.method);
    b.hasArg = r.has("arg");
    r.read("arg", b.arg);
    std::string when = r.get("when", std::string("any"));
    b.when = when == "on" ? Binding::When::On : when == "off" ? Binding::When::Off : Binding::When::Any;
    return b;
}

json writeBinding(const Binding& b, const RefWriter& refs) {
    if (b.empty()) return nullptr;
    json out = {{"component", b.component}, {"method", b.method}};
    out["target"] = refs(b.target);
    if (b.hasArg) out["arg"] = b.arg;
    if (b.when != Binding::When::Any) out["when"] = b.when == Binding::When::On ? "on" : "off";
    return out;
}
} // namespace

DataReader::DataReader(const json& data, std::string prefix, DataPlace at) : data_(data), prefix_(std::move(prefix)), at_(at) {}

std::optional<DataReader> DataReader::part(const json& desc, const char* key, DataPlace at) {
    DataReader object(desc, "", at);
    const json& j = object.value(key);
    if (j.is_object()) return DataReader(j, std::string(key) + ".", std::move(at));
    if (!j.is_null()) object.bad(key, "an object", j);
    return std::nullopt;
}

const json& DataReader::value(const char* key) const {
    static const json none;
    if (!data_.is_object()) return none;
    auto it = data_.find(key);
    return it != data_.end() ? *it : none;
}

bool DataReader::has(const char* key) const { return !value(key).is_null(); }

void DataReader::bad(const std::string& key, const std::string& want, const json& v) const {
    logLine("Bad value for " + prefix_ + key + " on " + at_.object + " in " + at_.source + ": want " + want + ", not " +
            shortText(v) + " (skipped)");
}

template <class T> void DataReader::read(const char* key, T& field) const {
    const json& j = value(key);
    if (j.is_null()) return;
    if (std::optional<T> v = dataAs<T>(j)) field = *std::move(v);
    else bad(key, dataKind<T>(), j);
}
template void DataReader::read<int>(const char*, int&) const;
template void DataReader::read<float>(const char*, float&) const;
template void DataReader::read<bool>(const char*, bool&) const;
template void DataReader::read<std::string>(const char*, std::string&) const;
template void DataReader::read<Vec2>(const char*, Vec2&) const;
template void DataReader::read<Vec3>(const char*, Vec3&) const;
template void DataReader::read<Color>(const char*, Color&) const;

const json& DataReader::list(const char* key) const {
    static const json none = json::array();
    const json& j = value(key);
    if (j.is_array()) return j;
    if (!j.is_null()) bad(key, "a list", j);
    return none;
}

const std::vector<std::string_view>& bindingNames() { return kBindingNames; }

void reportUnknownFileKeys(const json& file, bool part, const KeyReport& report) {
    reportUnknown(file, part ? kPartKeys : kSceneKeys, "", report);
}

void reportUnknownKeys(const json& d, const KeyReport& report) {
    if (!d.is_object()) return;
    reportUnknown(d, kObjectKeys, "", report);
    if (auto list = d.find("components"); list != d.end() && list->is_array())
        for (const json& c : *list) reportUnknown(c, kComponentKeys, "components.", report);
    const std::pair<const char*, const Keys*> parts[] = {{"sprite", &kSpriteKeys}, {"collider", &kColliderKeys},
                                                         {"body", &kBodyKeys},     {"audio", &kAudioKeys},
                                                         {"camera", &kCameraKeys}, {"ui", &kControlKeys}};
    for (auto& [part, keys] : parts)
        if (d.contains(part)) reportUnknown(d[part], *keys, std::string(part) + ".", report);
    if (!d.contains("ui") || !d["ui"].is_object()) return;
    for (std::string_view name : kBindingNames) {
        std::string key(name);
        if (d["ui"].contains(key)) reportUnknown(d["ui"][key], kBindingKeys, "ui." + key + ".", report);
    }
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

void prepareSceneFile(json& file, bool part, const std::string& source) {
    expandRepeats(file);
    logUnknownFileKeys(file, part, source);
}

json refTo(const std::string& id) { return {{"ref", id}}; }

std::optional<uint32_t> liveObjectId(const std::string& id) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (id.size() < 2 || id.size() > 10 || id[0] != '#' || !std::all_of(id.begin() + 1, id.end(), digit)) return std::nullopt;
    return static_cast<uint32_t>(std::stoull(id.substr(1)));
}

void readParts(SceneObject& obj, const json& d, const std::string& source) {
    DataPlace at{obj.name(), source};
    DataReader r(d, "", at);
    obj.setTag(r.get("tag", std::string()));
    obj.setLayer(r.get("layer", 0));
    obj.setLocalPosition(r.get("position", Vec3{}));
    obj.setLocalRotation(r.get("rotation", 0.0f));
    obj.setLocalScale(r.get("scale", Vec3{1, 1, 1}));
    if (auto p = DataReader::part(d, "sprite", at)) readSprite(obj.addSprite(), *p);
    if (auto p = DataReader::part(d, "collider", at)) readCollider(obj.addCollider(), *p);
    if (auto p = DataReader::part(d, "body", at)) readBody(obj.addBody(), *p);
    if (auto p = DataReader::part(d, "audio", at)) readAudio(obj.addAudio(), *p);
    if (auto p = DataReader::part(d, "camera", at)) readCamera(obj.addCamera(), *p);
    if (auto p = DataReader::part(d, "ui", at)) {
        Control& c = obj.addControl();
        readControl(c, *p);
        c.text = obj.engine().texts().resolve(c.text);   // "@key": the player's language
    }
}

void readBindings(SceneObject& obj, const json& d, const RefReader& refs, const std::string& source) {
    Control* c = obj.control();
    if (!c || !d.contains("ui") || !d["ui"].is_object()) return;
    DataPlace at{obj.name(), source};
    DataReader ui(d["ui"], "ui.", at);
    c->onClick = readBinding(ui, "onClick", refs, at);
    c->onPress = readBinding(ui, "onPress", refs, at);
    c->onRelease = readBinding(ui, "onRelease", refs, at);
    c->onValueChanged = readBinding(ui, "onValueChanged", refs, at);
    c->onDrag = readBinding(ui, "onDrag", refs, at);
}

json writeParts(SceneObject& obj, const RefWriter& refs) {
    json d;
    d["tag"] = obj.tag();
    d["layer"] = obj.layer();
    d["active"] = obj.activeSelf();
    Vec3 p = obj.localPosition(), s = obj.localScale();
    d["position"] = {p.x, p.y, p.z};
    d["rotation"] = obj.localRotation();
    d["scale"] = {s.x, s.y, s.z};
    if (Sprite* sp = obj.sprite())
        d["sprite"] = {{"image", sp->image}, {"ppu", sp->ppu}, {"order", sp->order}, {"color", color(sp->color)}, {"enabled", sp->enabled}};
    if (Collider* c = obj.collider())
        d["collider"] = {{"shape", c->shape == ColliderShape::Circle ? "circle" : "box"}, {"size", vec2(c->size)},
                         {"radius", c->radius}, {"offset", vec2(c->offset)}, {"trigger", c->trigger}, {"enabled", c->enabled}};
    if (Body* b = obj.body())
        d["body"] = {{"type", bodyTypeName(b->type)}, {"gravityScale", b->gravityScale}, {"bounce", b->bounce},
                     {"friction", b->friction}, {"bounceThreshold", b->bounceThreshold}, {"mass", b->mass}};
    if (AudioSource* a = obj.audio())
        d["audio"] = {{"clip", a->clip}, {"loop", a->loop}, {"mute", a->mute}, {"volume", a->volume},
                      {"playOnStart", a->playOnStart}, {"stream", a->stream}};
    if (CameraPart* c = obj.camera()) d["camera"] = {{"size", c->size}, {"background", color(c->background)}};
    if (Control* c = obj.control()) {
        d["ui"] = {{"kind", controlKindName(c->kind)}, {"anchor", vec2(c->anchor)}, {"size", vec2(c->size)},
                   {"image", c->image}, {"color", color(c->color)}, {"fill", c->fill()},
                   {"fillMethod", c->fillMethod == FillMethod::Radial ? "radial" : "horizontal"}, {"text", c->text},
                   {"fontSize", c->fontSize}, {"textColor", color(c->textColor)}, {"interactable", c->interactable},
                   {"enabled", c->enabled}, {"raycast", c->raycast}, {"isOn", c->isOn}, {"onImage", c->onImage},
                   {"group", c->group}, {"onClick", writeBinding(c->onClick, refs)}, {"onPress", writeBinding(c->onPress, refs)},
                   {"onRelease", writeBinding(c->onRelease, refs)}, {"onValueChanged", writeBinding(c->onValueChanged, refs)},
                   {"onDrag", writeBinding(c->onDrag, refs)}};
    }
    return d;
}

} // namespace sj
