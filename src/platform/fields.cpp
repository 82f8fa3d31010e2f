// The field codecs: scene-data values to C++ field values and back, for every field type registry.h
// admits (each is instantiated here, so components never see the JSON library).
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>
#include "platform/internal/data_values.h"
#include "platform/internal/field_value.h"
#include "platform/registry.h"

namespace sj {
namespace {
using nlohmann::json;

// The fallback for a type with neither its own specialisation nor a toData overload: write relies
// on the JSON library converting T by itself.
template <class T> struct JsonCodec {
    static void read(T& v, const json& j, const FieldContext&) { v = requireData<T>(j); }
    static json write(const T& v, const FieldContext&) { return v; }
};
template <> struct JsonCodec<ObjRef> {
    static void read(ObjRef& v, const json& j, const FieldContext& c) { v = c.readRef(j); }
    static json write(const ObjRef& v, const FieldContext& c) { return c.writeRef(v); }
};
// Chosen over the fallback when toData(v) compiles for T, because a constrained specialisation is
// the closer match; the full specialisations here still win over it.
template <class T> requires requires(T v) { toData(v); } struct JsonCodec<T> {
    static void read(T& v, const json& j, const FieldContext&) { v = requireData<T>(j); }
    static json write(const T& v, const FieldContext&) { return toData(v); }
};
template <> struct JsonCodec<SpriteRef> {
    // Null reads as an empty image name, but write gives an empty name back as an empty string, so
    // a null does not survive a round trip.
    static void read(SpriteRef& v, const json& j, const FieldContext&) { v.image = j.is_null() ? "" : requireData<std::string>(j); }
    static json write(const SpriteRef& v, const FieldContext&) { return v.image; }
};
template <> struct JsonCodec<TemplateRef> {
    static void read(TemplateRef& v, const json& j, const FieldContext&) {
        // Both tests must come before the lookup below: on a const json, operator[] with a missing
        // key is undefined behaviour, not an exception.
        if (!j.is_object() || !j.contains("template")) throw std::invalid_argument("want {\"template\": NAME}, not " + shortText(j));
        v.name = requireData<std::string>(j["template"]);
    }
    static json write(const TemplateRef& v, const FieldContext&) { return {{"template", v.name}}; }
};
template <class T> struct JsonCodec<std::vector<T>> {
    // Read whole or not at all: a bad entry leaves the field's list as it was.
    static void read(std::vector<T>& v, const json& j, const FieldContext& c) {
        if (!j.is_array()) throw std::invalid_argument("want a list, not " + shortText(j));
        // Entries start from T{}, not from the field's old elements, and an empty JSON list
        // empties the field.
        std::vector<T> read(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) {
            // std::vector<bool> hands out no bool& to read into.
            if constexpr (std::is_same_v<T, bool>) { bool e = false; JsonCodec<bool>::read(e, j[i], c); read[i] = e; }
            else JsonCodec<T>::read(read[i], j[i], c);
        }
        v = std::move(read);
    }
    static json write(const std::vector<T>& v, const FieldContext& c) {
        // Starting from array() makes an empty vector write as [], where a default json would
        // write null, which read rejects.
        json out = json::array();
        for (const auto& e : v) out.push_back(JsonCodec<T>::write(e, c));
        return out;
    }
};
} // namespace

template <class T> void FieldCodec<T>::read(T& v, const FieldValue& in, const FieldContext& c) { JsonCodec<T>::read(v, in.in(), c); }
template <class T> void FieldCodec<T>::write(const T& v, const FieldValue& out, const FieldContext& c) {
    out.out() = JsonCodec<T>::write(v, c);
}

// An entry X instantiates FieldCodec<X> and FieldCodec<std::vector<X>>; since the member bodies
// live here, a type missing from SJ_FIELD_TYPES fails at link time when used elsewhere.
#define SJ_FIELD_TYPE(T) template struct FieldCodec<T>; template struct FieldCodec<std::vector<T>>;
SJ_FIELD_TYPES(SJ_FIELD_TYPE)
#undef SJ_FIELD_TYPE

} // namespace sj
