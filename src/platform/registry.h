// The component registry: each component class registers its name, its scene-settable fields, its
// bindable handlers and its named routines once, next to its code (SJ_REGISTER at the end of its .cpp).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "platform/component.h"
#include "platform/ui.h"

namespace sj {

struct SpriteRef { std::string image; friend bool operator==(const SpriteRef&, const SpriteRef&) = default; };
struct TemplateRef { std::string name; };

// A field's value in scene data and how references are read and written: both stay inside the platform,
// which turns them to and from the field types below (fields.cpp).
class FieldValue;
struct FieldContext;

// The types a scene field may have, each also as a std::vector of it: the one list the check below, its message
// and the codecs' instantiations (fields.cpp) are made from.
#define SJ_FIELD_TYPES(X) X(int) X(float) X(bool) X(std::string) X(ObjRef) X(Vec2) X(Color) X(SpriteRef) X(TemplateRef)

// A platform type with codecs of its own (declared next to it, defined in its .cpp) may join the field types.
template <class T> inline constexpr bool isExtraFieldType = false;
#define SJ_IS_FIELD_TYPE(Type) || std::is_same_v<T, Type>
template <class T> inline constexpr bool isFieldScalar = isExtraFieldType<T> SJ_FIELD_TYPES(SJ_IS_FIELD_TYPE);
#undef SJ_IS_FIELD_TYPE
template <class T> inline constexpr bool isFieldType = isFieldScalar<T>;
template <class T> inline constexpr bool isFieldType<std::vector<T>> = isFieldScalar<T>;

// What a field's scene value names, so the data check can follow it (lists name what their elements name);
// Emitter: a particle emitter, whose images the check finds through the emitter's field table.
enum class FieldKind { Value, Ref, Image, Template, Emitter };
template <class T> inline constexpr FieldKind fieldKind = FieldKind::Value;
template <> inline constexpr FieldKind fieldKind<ObjRef> = FieldKind::Ref;
template <> inline constexpr FieldKind fieldKind<SpriteRef> = FieldKind::Image;
template <> inline constexpr FieldKind fieldKind<TemplateRef> = FieldKind::Template;
template <class T> inline constexpr FieldKind fieldKind<std::vector<T>> = fieldKind<T>;

template <class T> struct FieldCodec {
    static void read(T& v, const FieldValue& in, const FieldContext& c);
    static void write(const T& v, const FieldValue& out, const FieldContext& c);
};

struct ComponentClass {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    struct Field {
        std::function<void(Component&, const FieldValue&, const FieldContext&)> read;
        std::function<void(const Component&, const FieldValue&, const FieldContext&)> write;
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
    static void bindClass(Component& c, const ComponentClass& cls);   // a component made outside a scene load

private:
    std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> classes_;
};

template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(std::string name) : cls_(Registry::get().add(std::move(name))) {
        cls_.create = [] { return std::make_unique<T>(); };
    }
    template <class F> ClassBuilder& field(const char* name, F T::*member) {
#define SJ_FIELD_TYPE_NAME(Type) #Type ", "
        static_assert(isFieldType<F>, "a scene field is one of " SJ_FIELD_TYPES(SJ_FIELD_TYPE_NAME) "or a std::vector of one of them");
#undef SJ_FIELD_TYPE_NAME
        cls_.fields[name] = {
            [member](Component& c, const FieldValue& in, const FieldContext& ctx) {
                FieldCodec<F>::read(static_cast<T&>(c).*member, in, ctx);
            },
            [member](const Component& c, const FieldValue& out, const FieldContext& ctx) {
                FieldCodec<F>::write(static_cast<const T&>(c).*member, out, ctx);
            },
            fieldKind<F>};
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
