// The component registry: each component class registers its name, its scene-settable fields, its
// bindable handlers and its named routines once, next to its code (SJ_REGISTER at the end of its .cpp).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "platform/component.h"
#include "platform/ui.h"

namespace sj {

// Turns field values between scene data and C++ values; references go through the two callbacks.
struct FieldContext {
    std::function<ObjRef(const nlohmann::json&)> readRef;    // {"ref": id} -> handle
    std::function<nlohmann::json(ObjRef)> writeRef;           // handle -> {"ref": id}
};

// What a field's scene value names, so the data check can follow it (lists name what their elements name).
enum class FieldKind { Value, Ref, Image, Template };

struct SpriteRef { std::string image; friend bool operator==(const SpriteRef&, const SpriteRef&) = default; };
struct TemplateRef { std::string name; };

template <class T> struct FieldCodec {
    static constexpr FieldKind kind = FieldKind::Value;
    static void read(T& v, const nlohmann::json& j, const FieldContext&) { v = j.get<T>(); }
    static nlohmann::json write(const T& v, const FieldContext&) { return v; }
};
template <> struct FieldCodec<ObjRef> {
    static constexpr FieldKind kind = FieldKind::Ref;
    static void read(ObjRef& v, const nlohmann::json& j, const FieldContext& c) { v = c.readRef(j); }
    static nlohmann::json write(const ObjRef& v, const FieldContext& c) { return c.writeRef(v); }
};
template <> struct FieldCodec<Vec2> {
    static constexpr FieldKind kind = FieldKind::Value;
    static void read(Vec2& v, const nlohmann::json& j, const FieldContext&) { v = {j.at(0).get<float>(), j.at(1).get<float>()}; }
    static nlohmann::json write(const Vec2& v, const FieldContext&) { return {v.x, v.y}; }
};
template <> struct FieldCodec<Color> {
    static constexpr FieldKind kind = FieldKind::Value;
    static void read(Color& v, const nlohmann::json& j, const FieldContext&) {
        v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.size() > 3 ? j.at(3).get<float>() : 1.0f};
    }
    static nlohmann::json write(const Color& v, const FieldContext&) { return {v.r, v.g, v.b, v.a}; }
};
template <> struct FieldCodec<SpriteRef> {
    static constexpr FieldKind kind = FieldKind::Image;
    static void read(SpriteRef& v, const nlohmann::json& j, const FieldContext&) { v.image = j.is_null() ? "" : j.get<std::string>(); }
    static nlohmann::json write(const SpriteRef& v, const FieldContext&) { return v.image; }
};
template <> struct FieldCodec<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
    static void read(TemplateRef& v, const nlohmann::json& j, const FieldContext&) { v.name = j.at("template").get<std::string>(); }
    static nlohmann::json write(const TemplateRef& v, const FieldContext&) { return {{"template", v.name}}; }
};
template <class T> struct FieldCodec<std::vector<T>> {
    static constexpr FieldKind kind = FieldCodec<T>::kind;
    static void read(std::vector<T>& v, const nlohmann::json& j, const FieldContext& c) {
        v.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(v[i], j[i], c);
    }
    static nlohmann::json write(const std::vector<T>& v, const FieldContext& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::write(e, c));
        return out;
    }
};

struct ComponentClass {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    struct Field {
        std::function<void(Component&, const nlohmann::json&, const FieldContext&)> read;
        std::function<nlohmann::json(const Component&, const FieldContext&)> write;
        FieldKind kind = FieldKind::Value;
    };
    std::map<std::string, Field, std::less<>> fields;
    struct Handler {
        std::function<void(Component&)> call;
        std::function<void(Component&, int)> callInt;
        std::function<void(Component&, const PointerEvent&)> callEvent;
    };
    std::map<std::string, Handler, std::less<>> handlers;
    std::map<std::string, std::function<Routine(Component&)>, std::less<>> routines;
};

class Registry {
public:
    static Registry& get();
    ComponentClass& add(std::string name);
    const ComponentClass* find(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> classes_;
};

template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(std::string name) : cls_(Registry::get().add(std::move(name))) {
        cls_.create = [] { return std::make_unique<T>(); };
    }
    template <class F> ClassBuilder& field(const char* name, F T::*member) {
        cls_.fields[name] = {
            [member](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
                FieldCodec<F>::read(static_cast<T&>(c).*member, j, ctx);
            },
            [member](const Component& c, const FieldContext& ctx) {
                return FieldCodec<F>::write(static_cast<const T&>(c).*member, ctx);
            },
            FieldCodec<F>::kind};
        return *this;
    }
    ClassBuilder& handler(const char* name, void (T::*m)()) {
        cls_.handlers[name].call = [m](Component& c) { (static_cast<T&>(c).*m)(); };
        return *this;
    }
    ClassBuilder& handler(const char* name, void (T::*m)(int)) {
        cls_.handlers[name].callInt = [m](Component& c, int v) { (static_cast<T&>(c).*m)(v); };
        return *this;
    }
    ClassBuilder& handler(const char* name, void (T::*m)(const PointerEvent&)) {
        cls_.handlers[name].callEvent = [m](Component& c, const PointerEvent& e) { (static_cast<T&>(c).*m)(e); };
        return *this;
    }
    ClassBuilder& routine(const char* name, Routine (T::*m)()) {
        cls_.routines[name] = [m](Component& c) { return (static_cast<T&>(c).*m)(); };
        return *this;
    }

private:
    ComponentClass& cls_;
};

} // namespace sj

// Registers a component class under its own name; the class lists its fields, handlers and routines in
// `static void reflect(sj::ClassBuilder<Type>& reg)` (classes without any need not declare it).
#define SJ_REGISTER(Type)                                                                \
    namespace {                                                                         \
    [[maybe_unused]] const bool registered_##Type = [] {                                \
        ::sj::ClassBuilder<Type> reg(#Type);                                            \
        Type::reflect(reg);                                                             \
        return true;                                                                    \
    }();                                                                                \
    }
