// The one description of every engine part's scene-file fields (sprite, collider, body, audio source, camera,
// control, a control's bindings, particle emitters): each field's key, where it lives, what its value names and
// whether it changes what is drawn. The loader and the writer, the key and data checks, the image and clip
// follow-up, `inspect` and the renderer's change check all walk these tables; a new field is one line in its table.
#pragma once
#include "platform/internal/engine_only.h"
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>
#include "platform/math.h"
#include "platform/parts.h"
#include "platform/ref.h"
#include "platform/ui.h"

namespace sj {

class SceneObject;
struct ParticleEmitter;

// What a field's value is in scene data.
enum class FieldUse {
    Plain,     // a number, a flag, a text, a point or a colour
    Image,     // the name of an image of the density sets (a list: one per entry)
    Clip,      // the name of a sound clip (NAME.ogg)
    Ref,       // {"ref": ID}: an object of the same file
    Binding,   // a binding object, as the binding table describes it; null: none
    Enum,      // one of the field's names
};

// An enum field's value as the tables see it: its place in the field's names.
struct EnumValue { int index = 0; };
template <class P> struct EnumAccess {
    int (*get)(const P&);
    void (*set)(P&, int);
};
// A value its part keeps through a getter and a setter (which holds it in range).
template <class P> struct FloatAccess {
    float (P::*get)() const;
    void (P::*set)(float);
};

template <class P>
using PartMember = std::variant<int P::*, float P::*, bool P::*, std::string P::*, Vec2 P::*, Color P::*, ObjRef P::*,
                                Binding P::*, std::vector<std::string> P::*, std::vector<Color> P::*, FloatAccess<P>,
                                EnumAccess<P>>;

template <class P> struct PartField {
    const char* key;
    PartMember<P> member;
    FieldUse use = FieldUse::Plain;
    bool drawn = false;                      // a change of it changes the picture on the screen
    std::span<const char* const> names{};    // Enum: the names in data, in the enum's order
    bool (*shown)(const P&) = nullptr;       // Image: drawn only while this holds (none: whenever the part is)
    bool P::* given = nullptr;               // set when the data gives the key; the key is written only then
    void (*preset)(P&) = nullptr;            // the field's default, from the fields read before it
};

// A part an object may carry: its key in the object's data, how it is found and added, and its fields.
template <class P> struct PartKind {
    const char* key;
    P* (*find)(SceneObject&);
    P& (*add)(SceneObject&);
    std::span<const PartField<P>> fields;
};
template <class P> const PartKind<P>& partKind();
template <> const PartKind<Sprite>& partKind<Sprite>();
template <> const PartKind<Collider>& partKind<Collider>();
template <> const PartKind<Body>& partKind<Body>();
template <> const PartKind<AudioSource>& partKind<AudioSource>();
template <> const PartKind<CameraPart>& partKind<CameraPart>();
template <> const PartKind<Control>& partKind<Control>();
// The fields of what is not an object's part: a control's binding, a particle emitter.
template <class P> std::span<const PartField<P>> fieldsOf();
template <> std::span<const PartField<Binding>> fieldsOf<Binding>();
template <> std::span<const PartField<ParticleEmitter>> fieldsOf<ParticleEmitter>();

// Calls `each` with the PartKind of every part, in the order the scene-file form writes them.
template <class F> void forEachPart(F&& each) {
    each(partKind<Sprite>());
    each(partKind<Collider>());
    each(partKind<Body>());
    each(partKind<AudioSource>());
    each(partKind<CameraPart>());
    each(partKind<Control>());
}

// Calls `f` with the field's value in `part`: a reference to a member; for an accessor or an enum, a copy that
// is set back afterwards.
template <class P, class F> void withValue(P& part, const PartField<P>& field, F&& f) {
    std::visit([&](auto m) {
        using M = decltype(m);
        if constexpr (std::is_same_v<M, FloatAccess<P>>) { float v = (part.*m.get)(); f(v); (part.*m.set)(v); }
        else if constexpr (std::is_same_v<M, EnumAccess<P>>) { EnumValue v{m.get(part)}; f(v); m.set(part, v.index); }
        else f(part.*m);
    }, field.member);
}
template <class P, class F> void withValue(const P& part, const PartField<P>& field, F&& f) {
    std::visit([&](auto m) {
        using M = decltype(m);
        if constexpr (std::is_same_v<M, FloatAccess<P>>) { const float v = (part.*m.get)(); f(v); }
        else if constexpr (std::is_same_v<M, EnumAccess<P>>) f(EnumValue{m.get(part)});
        else f(part.*m);
    }, field.member);
}

// Feeds the value of every drawn field of `part` to `mix(bytes, size)` (references and bindings are never drawn).
template <class P, class Mix> void mixDrawn(const P& part, std::span<const PartField<P>> fields, Mix&& mix) {
    for (const PartField<P>& field : fields) {
        if (!field.drawn) continue;
        withValue(part, field, [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            auto one = [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, std::string>) { size_t n = e.size(); mix(&n, sizeof n); mix(e.data(), n); }
                else if constexpr (std::is_trivially_copyable_v<E>) mix(&e, sizeof e);
            };
            if constexpr (requires { v.size(); v.begin(); } && !std::is_same_v<T, std::string>) {
                size_t n = v.size();
                mix(&n, sizeof n);
                for (const auto& e : v) one(e);
            } else one(v);
        });
    }
}

// Calls `each(name)` for every image `part` names; with `shownOnly`, only those it draws now.
template <class P, class F> void forEachImage(const P& part, std::span<const PartField<P>> fields, bool shownOnly, F&& each) {
    for (const PartField<P>& field : fields) {
        if (field.use != FieldUse::Image || (shownOnly && field.shown && !field.shown(part))) continue;
        withValue(part, field, [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) each(v);
            else if constexpr (std::is_same_v<T, std::vector<std::string>>) for (const std::string& name : v) each(name);
        });
    }
}

// Every image the parts of `object` name (with `shownOnly`: those its parts draw now, a disabled sprite none).
template <class F> void forEachImageOf(SceneObject& object, bool shownOnly, F&& each) {
    forEachPart([&](const auto& kind) {
        if (const auto* part = kind.find(object)) forEachImage(*part, kind.fields, shownOnly, each);
    });
}

} // namespace sj
