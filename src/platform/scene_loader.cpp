// Loading scenes and templates: objects built from their data with their parts and components, then the
// references between them resolved, then their creation and activation moments run. Clones go through data.
//
// Index: set-up | templates and cloning | scenes
#include "platform/internal/scene_loader.h"
#include "platform/photos.h"
#include <algorithm>
#include <stdexcept>
#include "platform/component.h"
#include "platform/internal/data_values.h"
#include "platform/internal/field_value.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/internal/scene_data.h"
#include "platform/internal/scene_repeat.h"
#include "platform/world.h"

namespace sj {
namespace {
using nlohmann::json;

// Objects nested deeper than this are refused: the deepest real scene nests 4, and building, cloning and
// describing an object tree recurse once per level.
constexpr int kMaxObjectDepth = 16;

// Every object of a tree whose keys its building would check, as its building names them.
void logUnknownKeysOfTree(const json& d, const std::string& source, int depth = 0) {
    // A non-object gets no message here, because buildObject logs and skips it when the tree is
    // built.
    if (!d.is_object()) return;
    auto name = d.find("name");
    logUnknownKeys(d, name != d.end() && name->is_string() ? name->get<std::string>() : "object", source);
    auto children = d.find("children");
    // The cut-off matches buildObject: with the root at depth 0, objects down to depth 16 are
    // built and checked, and the children of one at depth 16 are neither.
    if (depth >= kMaxObjectDepth || children == d.end() || !children->is_array()) return;
    for (const json& child : *children) logUnknownKeysOfTree(child, source, depth + 1);
}

// A list at the top of a scene or scene-part file; anything but a list is logged and gives none.
const json& fileList(const json& file, const char* key, const std::string& source) {
    return DataReader(file, "", {"the file", source}).list(key);
}
} // namespace

// ---- set-up ----

SceneLoader::SceneLoader(World& world, std::filesystem::path dataDir, std::filesystem::path playerDir)
    : world_(world), dataDir_(std::move(dataDir)), playerDir_(std::move(playerDir)) {}

SceneObject& SceneLoader::createObject(std::string name, SceneObject* parent) { return world_.createObject(std::move(name), parent); }
SceneObject* SceneLoader::object(uint32_t id) const { return world_.object(id); }
void SceneLoader::destroy(SceneObject& obj) { world_.destroy(obj); }
void SceneLoader::awakenTree(SceneObject& obj) { world_.awakenTree(obj); }

// ---- templates and cloning ----

struct SceneLoader::Build {
    // Filled through emplace, so when two objects share an id the first one built keeps it.
    std::map<std::string, ObjRef, std::less<>> ids;
    // The fields pointer, like the one in bindings, points into the JSON being built from, so that
    // JSON must stay alive and unmoved until resolve has run.
    struct Pending { Component* component; const json* fields; };
    std::vector<Pending> components;
    std::vector<std::pair<SceneObject*, const json*>> bindings;
    std::string source;
    // False where the keys need no second look: templateData checks a template's whole tree, and
    // describe writes a clone's data itself.
    bool checkKeys = true;
};

// Builds one object and, by recursion, its children; nothing is awakened here. Component fields
// and ui bindings are only noted in the Build, since they may refer to objects not yet made. Null
// comes back only for data that is not a JSON object.
SceneObject* SceneLoader::buildObject(const json& d, SceneObject* parent, Build& b, int depth) {
    if (!d.is_object()) { logLine("Bad object " + shortText(d) + " in " + b.source + ": an object is a JSON object (skipped)"); return nullptr; }
    std::string name = DataReader(d, "", {"object", b.source}).get("name", std::string("object"));
    SceneObject& obj = createObject(name, parent);
    DataReader r(d, "", {obj.name(), b.source});
    // Without an id the object's name serves as one. If two objects named "Crate" carry no id, a
    // reference to "Crate" reaches the first, and parents register before their children.
    b.ids.emplace(r.get("id", obj.name()), ObjRef(&obj));
    if (b.checkKeys) logUnknownKeys(d, obj.name(), b.source);
    readParts(obj, d, b.source);
    for (const json& entry : r.list("components")) addComponent(obj, entry, r, b);
    if (r.value("ui").is_object()) b.bindings.emplace_back(&obj, &d);
    const json& children = r.list("children");
    // The object at the limit is itself kept; only its children are dropped.
    if (!children.empty() && depth >= kMaxObjectDepth)
        logLine("Bad object data in " + b.source + ": " + obj.name() + " nests children deeper than " +
                std::to_string(kMaxObjectDepth) + " levels (skipped)");
    else for (const json& child : children) buildObject(child, &obj, b, depth + 1);
    // Set on the field directly, once components and children are in place; activation is left to
    // awakenTree, which must run after resolve.
    obj.activeSelf_ = r.get("active", true);
    return &obj;
}

// One entry of an object's component list: the component is added, its fields wait until every object exists.
void SceneLoader::addComponent(SceneObject& obj, const json& entry, const DataReader& object, Build& b) {
    if (!entry.is_object()) { object.bad("components", "a list of {\"type\": NAME} entries", entry); return; }
    DataReader e(entry, "components.", {obj.name(), b.source});
    std::string type = e.get("type", std::string());
    const ComponentClass* cls = Registry::get().find(type);
    // An unknown type costs only this entry: the object and its other components are still built.
    if (!cls) { logLine("Unknown component type \"" + type + "\" on " + obj.name() + " in " + b.source); return; }
    Component* c = obj.addComponent(cls->create());
    Registry::bindClass(*c, *cls);
    if (e.has("enabled")) c->setEnabled(e.get("enabled", true));
    if (!e.has("fields")) return;
    // Only the address is kept; resolve reads the values later.
    if (e.value("fields").is_object()) b.components.push_back({c, &e.value("fields")});
    else e.bad("fields", "an object of field values", e.value("fields"));
}

// Second half of a build: fills component fields and then ui bindings. It must run after the last
// buildObject call sharing this Build, so that a reference can name an object that comes later or
// sits in another scene part.
void SceneLoader::resolve(Build& b) {
    FieldContext ctx;
    ctx.readRef = [&](const json& j) -> ObjRef {
        std::optional<std::string> id = refId(j);
        if (!id) {
            logLine("Bad reference " + shortText(j) + " in " + b.source + " (write {\"ref\": ID})");
            return {};
        }
        // An empty id is a deliberate "no object" and is not logged.
        if (id->empty()) return {};
        auto it = b.ids.find(*id);
        // Ids of this build are tried before live objects. In a clone both kinds look like "#12",
        // and this order makes a reference inside the tree point at the copy instead of the
        // original.
        if (it != b.ids.end()) return it->second;
        // Reached by references that leave a cloned tree, which describe writes as "#" and the
        // live object's number.
        if (std::optional<uint32_t> live = liveObjectId(*id)) return object(*live);
        logLine("Unresolved reference \"" + *id + "\" in " + b.source);
        return {};
    };
    // Only reading happens here, so the writer is a stub that gives null.
    ctx.writeRef = [](ObjRef) { return json(); };
    for (auto& p : b.components) {
        const ComponentClass* cls = Registry::get().find(p.component->typeName());
        for (auto& [name, value] : p.fields->items()) {
            auto f = cls->fields.find(name);
            if (f == cls->fields.end()) { logLine("Unknown field " + p.component->typeName() + "." + name + " in " + b.source); continue; }
            // Caught field by field, so one bad value leaves the component's other fields to be
            // read.
            try { f->second.read(*p.component, FieldValue(value), ctx); }
            catch (const std::exception& e) { logLine("Bad value for " + p.component->typeName() + "." + name + " in " + b.source + ": " + e.what()); }
        }
    }
    for (auto& [obj, desc] : b.bindings) readBindings(*obj, *desc, ctx.readRef, b.source);
}

// A clone gets its name (template name + "(Clone)") before its components' creation and activation run.
SceneObject* SceneLoader::instantiate(const json& desc, const std::string& source, Vec3* position, float* rotation,
                                      const std::string* name, bool keysChecked) {
    Build b;
    b.source = source;
    b.checkKeys = !keysChecked;
    SceneObject* root = nullptr;
    try {
        root = buildObject(desc, nullptr, b);
        resolve(b);
    } catch (const std::exception& e) {
        logLine("Bad object data in " + source + ": " + e.what());
        if (root) { destroy(*root); return nullptr; }
        return nullptr;
    }
    if (!root) return nullptr;
    // Placement and name are applied before awakenTree, so creation and activation code already
    // sees them. A null pointer leaves what the data gave.
    if (position) root->setPosition(*position);
    if (rotation) root->setRotation(*rotation);
    if (name) root->setName(*name);
    awakenTree(*root);
    return root;
}

// The player's photo template wins over the shipped file of the same name. A missing or unreadable
// file is logged and gives no data, which callers see as null.
const json* SceneLoader::templateData(std::string_view name) {
    return templates_.get(std::string(name), [&]() -> std::optional<json> {
        std::filesystem::path file = photoTemplateFile(playerDir_, name);
        if (file.empty()) file = dataDir_ / "templates" / (std::string(name) + ".json");
        DataFile read = readSceneData(file);
        if (!read.found) { logLine("Missing template \"" + std::string(name) + "\" (" + file.string() + ")"); return std::nullopt; }
        if (!read.data) { logLine("Unreadable template \"" + std::string(name) + "\": " + read.error); return std::nullopt; }
        // The whole tree is checked at reading, so cloneTemplate passes keysChecked as true and
        // repeated copies do not repeat the messages.
        logUnknownKeysOfTree(*read.data, "template " + std::string(name));
        return read.data;
    });
}

// Forgets template copies whose object is gone, then lets templates_ release data. If copies 5 and
// 9 of "crate" were recorded and 5 is gone, its entry is erased and release runs, but the test
// still answers true for "crate" because of 9. Returns false when no copy went and no scene was
// replaced.
bool SceneLoader::releaseRetired(bool sceneReplaced) {
    bool copyRetired = std::erase_if(templateCopies_, [&](const auto& copy) { return !object(copy.second); }) > 0;
    if (!copyRetired && !sceneReplaced) return false;
    templates_.release([&](const std::string& name) {
        return std::any_of(templateCopies_.begin(), templateCopies_.end(), [&](const auto& copy) { return copy.first == name; });
    });
    return true;
}

// Reads the position without building anything, and records no copy. Nothing is returned only if
// the template cannot be read; a template without a position gives the default Vec3.
std::optional<Vec3> SceneLoader::templatePosition(std::string_view name) {
    const json* desc = templateData(name);
    if (!desc) return std::nullopt;
    return DataReader(*desc, "", {std::string(name), "template " + std::string(name)}).get("position", Vec3{});
}

SceneObject* SceneLoader::cloneTemplate(std::string_view name, Vec3 position, float rotation) {
    const json* desc = templateData(name);
    if (!desc) return nullptr;
    std::string copyName = cloneName(name);
    SceneObject* root = instantiate(*desc, "template " + std::string(name), &position, &rotation, &copyName, true);
    // This record is what releaseRetired uses to tell which templates still have copies.
    if (root) templateCopies_.emplace_back(std::string(name), root->id());
    return root;
}

// Writes an object tree back into the form buildObject reads. The ids map must already hold the
// object and all its descendants, since ids.at throws on a missing one.
json SceneLoader::describe(SceneObject& obj, std::map<uint32_t, std::string>& ids) const {
    RefWriter refs = [&](ObjRef r) -> json {
        if (!r.id()) return nullptr;
        auto it = ids.find(r.id());
        return refTo(it != ids.end() ? it->second : "#" + std::to_string(r.id()));
    };
    json d = writeParts(obj, refs);
    d["name"] = obj.name();
    d["id"] = ids.at(obj.id());
    FieldContext ctx;
    ctx.writeRef = refs;
    json comps = json::array();
    for (auto& c : obj.components()) {
        json fields = json::object();
        // A component with no class_ is written with empty fields; otherwise fields[name] creates
        // the entry that the field's writer fills.
        if (c->class_) for (auto& [name, f] : c->class_->fields) f.write(*c, FieldValue(fields[name]), ctx);
        comps.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    d["components"] = comps;
    json kids = json::array();
    for (SceneObject* k : obj.children()) kids.push_back(describe(*k, ids));
    d["children"] = kids;
    return d;
}

// Copies the object's present state, not the data it came from. The copy is built without a
// parent, even if the original has one, and is not recorded in templateCopies_.
SceneObject& SceneLoader::clone(SceneObject& original, Vec3 position, float rotation) {
    std::map<uint32_t, std::string> ids;
    std::vector<SceneObject*> stack{&original};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Ids come from object numbers instead of names, so objects sharing a name stay distinct.
        // The map is completed before describe starts, as describe looks up every object in it.
        ids[o->id()] = "#" + std::to_string(o->id());
        for (SceneObject* k : o->children()) stack.push_back(k);
    }
    json desc = describe(original, ids);
    std::string copyName = cloneName(original.name());
    return *instantiate(desc, "clone of " + original.name(), &position, &rotation, &copyName, true);
}

// ---- scenes ----

bool SceneLoader::loadSceneNow(std::string_view name) {
    std::filesystem::path file = dataDir_ / "scenes" / (std::string(name) + ".json");
    DataFile read = readSceneData(file);
    if (!read.found) { logLine("Missing scene \"" + std::string(name) + "\" (" + file.string() + ")"); return false; }
    if (!read.data) { logLine("Unreadable scene \"" + std::string(name) + "\": " + read.error); return false; }
    json scene = std::move(*read.data);
    logUnknownFileKeys(scene, false, "scene " + std::string(name));
    sceneName_ = std::string(name);
    Build b;
    b.source = "scene " + sceneName_;
    std::vector<SceneObject*> roots;
    // A scene may pull in the objects of scene parts (scenes/parts/NAME.json), so that separate
    // subsystems keep their objects in files of their own; references reach across them.
    std::vector<json> parts;
    // A bad or missing part is logged and skipped. Parts are read only for their objects, so an
    // include list inside a part is not followed.
    for (const json& inc : fileList(scene, "includes", b.source)) {
        if (!inc.is_string()) { logLine("Bad scene part name " + shortText(inc) + " in scene " + sceneName_); continue; }
        const std::string part = inc.get<std::string>();
        DataFile partRead = readSceneData(dataDir_ / "scenes" / "parts" / (part + ".json"));
        if (!partRead.found) { logLine("Missing scene part \"" + part + "\""); continue; }
        if (!partRead.data) { logLine("Unreadable scene part \"" + part + "\": " + partRead.error); continue; }
        logUnknownFileKeys(*partRead.data, true, "scene part " + part);
        parts.push_back(std::move(*partRead.data));
    }
    try {
        // The scene's own objects come before those of its parts, so on a duplicate id the scene's
        // object is the one references find.
        for (const json& d : fileList(scene, "objects", b.source)) roots.push_back(buildObject(d, nullptr, b));
        for (const json& part : parts)
            for (const json& d : fileList(part, "objects", b.source)) roots.push_back(buildObject(d, nullptr, b));
        // One resolve for the scene and its parts together, while scene and parts still hold the
        // JSON that the Build points into.
        resolve(b);
    } catch (const std::exception& e) {
        logLine("Bad object data in scene " + sceneName_ + ": " + e.what());
    }
    // A malformed entry left a null root. The lookup by id passes over a root that is gone by its
    // turn, as awakening earlier roots runs component code.
    for (SceneObject* r : roots) if (r && object(r->id())) awakenTree(*r);
    return true;
}

} // namespace sj
