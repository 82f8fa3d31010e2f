// The scene-file form of an object's engine parts. Unknown keys are reported and skipped; malformed values
// throw nlohmann::json errors, which the loader turns into one log line for the file.
#include "platform/scene_data.h"
#include <algorithm>
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/log.h"
#include "platform/scene_repeat.h"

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

Vec2 readVec2(const json& j, Vec2 fallback) {
    return j.is_array() && j.size() >= 2 ? Vec2{j[0].get<float>(), j[1].get<float>()} : fallback;
}
Color readColor(const json& j, Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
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

void readSprite(Sprite& s, const json& j) {
    s.image = j.value("image", s.image);
    s.ppu = j.value("ppu", s.ppu);
    s.order = j.value("order", s.order);
    s.color = readColor(j.value("color", json()), s.color);
    s.enabled = j.value("enabled", s.enabled);
}

void readCollider(Collider& c, const json& j) {
    c.shape = j.value("shape", std::string("box")) == "circle" ? ColliderShape::Circle : ColliderShape::Box;
    c.size = readVec2(j.value("size", json()), c.size);
    c.radius = j.value("radius", c.radius);
    c.offset = readVec2(j.value("offset", json()), c.offset);
    c.trigger = j.value("trigger", c.trigger);
    c.enabled = j.value("enabled", c.enabled);
}

void readBody(Body& b, const json& j) {
    b.type = bodyType(j.value("type", std::string("dynamic")));
    b.gravityScale = j.value("gravityScale", b.gravityScale);
    b.bounce = j.value("bounce", b.bounce);
    b.friction = j.value("friction", b.friction);
    b.bounceThreshold = j.value("bounceThreshold", b.bounceThreshold);
    b.mass = j.value("mass", b.mass);
}

void readAudio(AudioSource& a, const json& j) {
    a.clip = j.value("clip", a.clip);
    a.loop = j.value("loop", a.loop);
    a.mute = j.value("mute", a.mute);
    a.volume = j.value("volume", a.volume);
    a.playOnStart = j.value("playOnStart", a.playOnStart);
    a.stream = j.value("stream", a.stream);
}

void readControl(Control& c, const json& j) {
    c.kind = controlKind(j.value("kind", std::string("image")));
    c.anchor = readVec2(j.value("anchor", json()), c.anchor);
    c.size = readVec2(j.value("size", json()), c.size);
    c.image = j.value("image", c.image);
    c.color = readColor(j.value("color", json()), c.color);
    c.setFill(j.value("fill", 1.0f));
    c.fillMethod = j.value("fillMethod", std::string("horizontal")) == "radial" ? FillMethod::Radial : FillMethod::Horizontal;
    c.text = j.value("text", c.text);
    c.fontSize = j.value("fontSize", c.fontSize);
    c.textColor = readColor(j.value("textColor", json()), c.textColor);
    c.interactable = j.value("interactable", c.interactable);
    c.enabled = j.value("enabled", c.enabled);
    c.raycast = j.value("raycast", c.kind != ControlKind::Text);
    c.isOn = j.value("isOn", c.isOn);
    c.onImage = j.value("onImage", c.onImage);
    c.group = j.value("group", c.group);
}

Binding readBinding(const json& j, const RefReader& refs) {
    Binding b;
    if (!j.is_object()) return b;
    b.target = refs(j.value("target", json()));
    b.component = j.value("component", std::string());
    b.method = j.value("method", std::string());
    b.hasArg = j.contains("arg");
    b.arg = j.value("arg", 0);
    std::string when = j.value("when", std::string("any"));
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

Vec3 readVec3(const json& j, Vec3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
}

const std::vector<std::string_view>& bindingNames() { return kBindingNames; }

void reportUnknownFileKeys(const json& file, bool part, const KeyReport& report) {
    reportUnknown(file, part ? kPartKeys : kSceneKeys, "", report);
}

void reportUnknownKeys(const json& d, const KeyReport& report) {
    reportUnknown(d, kObjectKeys, "", report);
    for (const json& c : d.value("components", json::array())) reportUnknown(c, kComponentKeys, "components.", report);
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

void readParts(SceneObject& obj, const json& d) {
    obj.setTag(d.value("tag", std::string()));
    obj.setLayer(d.value("layer", 0));
    obj.setLocalPosition(readVec3(d.value("position", json()), {}));
    obj.setLocalRotation(d.value("rotation", 0.0f));
    obj.setLocalScale(readVec3(d.value("scale", json()), {1, 1, 1}));
    if (d.contains("sprite")) readSprite(obj.addSprite(), d["sprite"]);
    if (d.contains("collider")) readCollider(obj.addCollider(), d["collider"]);
    if (d.contains("body")) readBody(obj.addBody(), d["body"]);
    if (d.contains("audio")) readAudio(obj.addAudio(), d["audio"]);
    if (d.contains("camera")) {
        CameraPart& c = obj.addCamera();
        c.size = d["camera"].value("size", c.size);
        c.background = readColor(d["camera"].value("background", json()), c.background);
    }
    if (d.contains("ui")) {
        Control& c = obj.addControl();
        readControl(c, d["ui"]);
        c.text = obj.engine().texts().resolve(c.text);   // "@key": the player's language
    }
}

void readBindings(SceneObject& obj, const json& d, const RefReader& refs) {
    Control* c = obj.control();
    if (!c || !d.contains("ui")) return;
    const json& u = d["ui"];
    c->onClick = readBinding(u.value("onClick", json()), refs);
    c->onPress = readBinding(u.value("onPress", json()), refs);
    c->onRelease = readBinding(u.value("onRelease", json()), refs);
    c->onValueChanged = readBinding(u.value("onValueChanged", json()), refs);
    c->onDrag = readBinding(u.value("onDrag", json()), refs);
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
