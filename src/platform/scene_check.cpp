// The data check: reads a scene (with its parts) or a template as the loader would, then follows every name
// in it to the registry, to the file's own ids and to the data folder, where the renderer, the sound layer and
// the template loader will look for them (SET/NAME.png in every density set, NAME.ogg, templates/NAME.json); the
// same walk lists the files a scene needs, for a download that brings the first scene's files first.
#include "platform/internal/scene_check.h"
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include "platform/internal/data_values.h"
#include "platform/internal/image_set.h"
#include "platform/registry.h"
#include "platform/internal/renderer.h"
#include "platform/texts.h"
#include "platform/internal/part_fields.h"
#include "platform/particles.h"
#include "platform/internal/scene_data.h"
#include "platform/internal/scene_repeat.h"

namespace sj {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// What a check found the data to need: the files (relative to the data folder) and the templates named.
struct Needs {
    // A set, so a file named by many objects is listed once, in sorted order.
    std::set<std::string> files;
    // May hold the same name many times; sceneFiles drops the repeats.
    std::vector<std::string> templates;
};

class Checker {
public:
    // Without needs the checker only reports problems; with it, the files it finds are collected
    // as well.
    explicit Checker(fs::path data, Needs* needs = nullptr) : data_(std::move(data)), needs_(needs) {}

    // A scene with the parts it includes.
    void addScene(const std::string& name) {
        std::string file = "scenes/" + name + ".json";
        json scene = read(file);
        // Copied out before add takes the scene by move. A missing scene file reads as null, which
        // leaves no includes to follow.
        json includes = scene.is_object() ? scene.value("includes", json::array()) : json::array();
        add(file, std::move(scene), Kind::Scene);
        for (const json& inc : includes) {
            if (!inc.is_string()) { problem(file, "", "includes: a scene part is named by a string, not " + inc.dump()); continue; }
            std::string part = "scenes/parts/" + inc.get<std::string>() + ".json";
            add(part, read(part), Kind::Part);
        }
    }

    void addTemplate(const std::string& name) {
        std::string file = "templates/" + name + ".json";
        add(file, read(file), Kind::Template);
    }

    // Checks every added file's objects; ids reach across all of them.
    std::vector<std::string> run() {
        // The first pass collects the ids of all files and the second checks, so a reference may
        // name an object that stands later or in another part. Files must all be added before
        // this: index keeps pointers into files_, which growth could invalidate.
        for (auto& f : files_) forEachRoot(f, [&](const json& d) { index(d); });
        for (auto& f : files_) forEachRoot(f, [&](const json& d) { object(f.name, d); });
        // The list is moved out, so a Checker serves for one run.
        return std::move(problems_);
    }

private:
    enum class Kind { Scene, Part, Template };
    struct File { std::string name; json data; Kind kind; };

    // Reads a file with its repeats expanded; a missing or unreadable file is a problem and gives null.
    json read(const fs::path& relative) {
        DataFile file = readSceneData(data_ / relative);
        if (!file.found) { problems_.push_back(relative.string() + ": missing file"); return nullptr; }
        // Noted as soon as the file is found, so one that exists but does not parse is still
        // listed as needed.
        if (needs_) needs_->files.insert(relative.string());
        if (!file.data) { problems_.push_back(relative.string() + ": unreadable: " + file.error); return nullptr; }
        return *std::move(file.data);
    }

    void add(const std::string& file, json data, Kind kind) {
        // read has already reported the problem behind a null, so nothing is added for it.
        if (data.is_null()) return;
        // A template's root is itself an object, whose keys are checked in parts; only scenes and
        // parts have keys of their own at file level.
        if (kind != Kind::Template)
            reportUnknownFileKeys(data, kind == Kind::Part, [&](const std::string& k) { problem(file, "", "unknown key \"" + k + "\""); });
        files_.push_back({file, std::move(data), kind});
    }

    template <class F> void forEachRoot(const File& f, F&& each) {
        // A template has one root, the file's whole data; a scene or part has one for each entry
        // of its "objects" list.
        if (f.kind == Kind::Template) { each(f.data); return; }
        auto objects = f.data.find("objects");
        if (objects != f.data.end() && objects->is_array()) for (const json& d : *objects) each(d);
    }

    static std::string nameOf(const json& d) { return dataAs<std::string>(d.value("name", json())).value_or("object"); }
    // An object without an id goes by its name: {"name": "Door"} is found by a reference to
    // "Door". Both helpers need d to be an object, since json's value() throws on anything else;
    // index and object test that first.
    static std::string idOf(const json& d) { return dataAs<std::string>(d.value("id", json())).value_or(nameOf(d)); }

    // Children as stored (the ids point into the files), or none.
    static const json& children(const json& d) {
        // A shared empty array lets the function return a reference in every case. json's value()
        // would return a copy, and the pointers index takes into it would dangle.
        static const json none = json::array();
        auto it = d.find("children");
        return it != d.end() && it->is_array() ? *it : none;
    }

    void index(const json& d) {
        if (!d.is_object()) return;
        // emplace keeps the first entry, so when two objects share an id, references lead to the
        // one indexed first.
        ids_.emplace(idOf(d), &d);
        for (const json& k : children(d)) index(k);
    }

    void problem(const std::string& file, const std::string& object, const std::string& what) {
        problems_.push_back(file + ": " + (object.empty() ? "" : object + ": ") + what);
    }

    void needFile(const std::string& file, const std::string& object, const std::string& what, const std::string& name,
                  const std::string& path) {
        // An empty name means that nothing is wanted, which is no problem.
        if (name.empty()) return;
        if (!fs::is_regular_file(data_ / path)) problem(file, object, "missing " + what + " \"" + name + "\"");
        else if (needs_) needs_->files.insert(path);
    }
    // An image is baked once per density set, and the game may load any of them.
    void needImage(const std::string& file, const std::string& object, const json& name) {
        // Values other than a non-empty string are passed over, so null or "" stands for no image.
        if (!name.is_string() || name.get<std::string>().empty()) return;
        std::string lacking;
        for (const ImageSet& set : imageSets) {
            // Every set is looked at before reporting, so an image absent from two sets gives one
            // problem that names both folders. The sets that do have it are still noted in needs_.
            fs::path image = imageFile(data_, set, name.get<std::string>());
            if (!fs::is_regular_file(image)) lacking += (lacking.empty() ? "" : ", ") + std::string(set.folder);
            else if (needs_) needs_->files.insert(image.lexically_relative(data_).string());
        }
        if (!lacking.empty()) problem(file, object, "missing image \"" + name.get<std::string>() + "\" (in " + lacking + ")");
    }

    // The images the fields of a table name in `data` (an image field may hold one name or a list of them).
    template <class P> void needImages(const std::string& file, const std::string& object, const json& data,
                                       std::span<const PartField<P>> fields) {
        if (!data.is_object()) return;
        for (const PartField<P>& field : fields) {
            if (field.use != FieldUse::Image) continue;
            // value() returns a copy here, which the reference keeps alive to the end of the loop
            // body.
            const json& v = data.value(field.key, json());
            if (v.is_array()) for (const json& name : v) needImage(file, object, name);
            else needImage(file, object, v);
        }
    }

    void object(const std::string& file, const json& d) {
        if (!d.is_object()) { problem(file, "", "an object must be a JSON object"); return; }
        std::string name = nameOf(d);
        // json throws when a value has an unexpected type, such as a component whose "type" is 5.
        // The catch turns that into one problem and ends the checks of this object's own data, but
        // its children below are still checked.
        try {
            parts(file, name, d);
        } catch (const json::exception& e) {
            problem(file, name, std::string("malformed data: ") + e.what());
        }
        for (const json& k : children(d)) object(file, k);
    }

    void parts(const std::string& file, const std::string& name, const json& d) {
        reportUnknownKeys(d, [&](const std::string& k) { problem(file, name, "unknown key \"" + k + "\""); });
        // The lambda is generic because each kind of part has its own field type; it runs once for
        // each kind, and one that the object lacks reads as null and is skipped.
        forEachPart([&](const auto& kind) {
            const json& part = d.value(kind.key, json());
            if (!part.is_object()) return;
            needImages(file, name, part, kind.fields);
            for (const auto& field : kind.fields) {
                const json& v = part.value(field.key, json());
                if (field.use == FieldUse::Clip && v.is_string()) needFile(file, name, "sound", v.get<std::string>(), v.get<std::string>() + ".ogg");
                if (field.use == FieldUse::Binding && !v.is_null()) binding(file, name, std::string(kind.key) + "." + field.key, v);
            }
        });
        for (const json& c : d.value("components", json::array())) component(file, name, c);
    }

    void component(const std::string& file, const std::string& object, const json& c) {
        std::string type = c.value("type", std::string());
        const ComponentClass* cls = Registry::get().find(type);
        if (!cls) { problem(file, object, "unknown component type \"" + type + "\""); return; }
        // Kept in a named variable because items() only refers to the json it walks; called on the
        // temporary that value() returns, it would outlive its data.
        const json fields = c.value("fields", json::object());
        for (auto& [name, value] : fields.items()) {
            // A field is checked by the kind the component class registered for it, so an
            // unregistered name has no kind to check against and is only reported.
            auto f = cls->fields.find(name);
            if (f == cls->fields.end()) problem(file, object, "unknown field " + type + "." + name);
            else fieldValue(file, object, type + "." + name, f->second.kind, value);
        }
    }

    void fieldValue(const std::string& file, const std::string& object, const std::string& field, FieldKind kind,
                    const json& v) {
        // A list is checked element by element with the same kind, so [{"ref": "A"}, {"ref": "B"}]
        // is two references. A field of kind Value may be a list in its own right and has nothing
        // to follow.
        if (v.is_array() && kind != FieldKind::Value) {
            for (const json& e : v) fieldValue(file, object, field, kind, e);
            return;
        }
        if (kind == FieldKind::Ref) reference(file, object, field, v);
        if (kind == FieldKind::Image) needImage(file, object, v);
        if (kind == FieldKind::Emitter) needImages(file, object, v, fieldsOf<ParticleEmitter>());
        if (kind == FieldKind::Template) {
            // Anything but an object gives an empty name and so the problem below; needFile then
            // passes over the empty name, so the mistake is reported once.
            std::string t = v.is_object() ? v.value("template", std::string()) : std::string();
            if (t.empty()) problem(file, object, field + " must be {\"template\": NAME}");
            needFile(file, object, "template", t, "templates/" + t + ".json");
            // Queued even when the file is missing: the checker that later opens it then simply
            // finds nothing to follow.
            if (needs_ && !t.empty()) needs_->templates.push_back(t);
        }
    }

    // The object a reference names, or null (a problem is reported unless the reference is none).
    const json* reference(const std::string& file, const std::string& object, const std::string& where, const json& v) {
        // Three outcomes: no value means that v is not a reference at all and is reported; an
        // empty id is a deliberate "none" and gives null in silence; any other id must be in ids_.
        std::optional<std::string> id = refId(v);
        if (!id) {
            problem(file, object, where + ": a reference is {\"ref\": ID}, not " + v.dump());
            return nullptr;
        }
        if (id->empty()) return nullptr;
        auto it = ids_.find(*id);
        if (it != ids_.end()) return it->second;
        problem(file, object, where + ": unresolved reference \"" + *id + "\"");
        return nullptr;
    }

    // A binding as the loader reads it, its target followed into the files and its handler into the registry.
    void binding(const std::string& file, const std::string& object, const std::string& where, const json& b) {
        if (!b.is_object()) { problem(file, object, where + " must be a binding object"); return; }
        Binding read;
        // No reader for references is passed, so the target stays unset in read. It is followed as
        // JSON below, because no live objects exist during a check.
        readFields(read, b, fieldsOf<Binding>(), [&](const std::string& key, const std::string& want, const json& v) {
            problem(file, object, where + "." + key + ": want " + want + ", not " + shortText(v));
        });
        const json* target = nullptr;
        for (const PartField<Binding>& field : fieldsOf<Binding>()) {
            // The target is found by its field's use rather than by a key written here, so the key
            // is spelled only in the field table.
            if (field.use != FieldUse::Ref) continue;
            const json& v = b.value(field.key, json());
            if (v.is_null()) { problem(file, object, where + " has no target"); return; }
            target = reference(file, object, where, v);
        }
        // Either reference has reported the problem or the target is an empty reference; without
        // an object there is no component to look up.
        if (!target) return;
        bool onTarget = false;
        // The component must be listed on the target in the data and its type must be registered;
        // either lack gives the same problem.
        for (const json& c : target->value("components", json::array())) onTarget |= c.value("type", std::string()) == read.component;
        const ComponentClass* cls = Registry::get().find(read.component);
        if (!onTarget || !cls) { problem(file, object, where + ": no component " + read.component + " on " + idOf(*target)); return; }
        auto h = cls->handlers.find(read.method);
        // A handler without callInt cannot take a number, so a binding that supplies one is a
        // problem even though the handler exists.
        if (h == cls->handlers.end()) problem(file, object, where + ": unbound handler " + read.component + "." + read.method);
        else if (read.hasArg && !h->second.callInt) problem(file, object, where + ": handler " + read.component + "." + read.method + " takes no number");
    }

    fs::path data_;
    Needs* needs_;
    std::vector<File> files_;
    // The pointers lead into files_, so they are valid only while its data stays in place.
    std::map<std::string, const json*> ids_;
    std::vector<std::string> problems_;
};
} // namespace

std::vector<std::string> sceneFiles(const fs::path& dataDir, const std::string& name) {
    Needs needs;
    Checker scene(dataDir, &needs);
    scene.addScene(name);
    // Run for what it adds to needs; its list of problems is dropped, as checkScene is the call
    // that returns them.
    scene.run();
    std::set<std::string> followed;
    // A worklist: each template's check may push the names of further templates. If A names B and
    // B names A, the second A is already in followed and is skipped, so the loop ends.
    while (!needs.templates.empty()) {
        std::string next = std::move(needs.templates.back());
        needs.templates.pop_back();
        if (!followed.insert(next).second) continue;
        // A fresh checker for each template keeps its ids apart from those of the scene and of
        // other templates, while all of them add to the same needs.
        Checker check(dataDir, &needs);
        check.addTemplate(next);
        check.run();
    }
    return {needs.files.begin(), needs.files.end()};
}

std::vector<std::string> startFiles(const fs::path& dataDir, const std::string& firstScene) {
    // The set merges the font, the text tables and the scene's files, so a path that comes from
    // two of them appears once.
    std::set<std::string> files{std::string(fontFile)};
    for (const std::string& language : Texts::available(dataDir)) files.insert(Texts::tableFile(language).string());
    for (std::string& file : sceneFiles(dataDir, firstScene)) files.insert(std::move(file));
    return {files.begin(), files.end()};
}

// Templates the scene names are only checked to exist; what is in them is for checkTemplate.
std::vector<std::string> checkScene(const fs::path& dataDir, const std::string& name) {
    Checker check(dataDir);
    check.addScene(name);
    return check.run();
}

std::vector<std::string> checkTemplate(const fs::path& dataDir, const std::string& name) {
    Checker check(dataDir);
    check.addTemplate(name);
    return check.run();
}

} // namespace sj
