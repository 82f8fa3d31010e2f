// Platform-internal (it brings the JSON library): what the field codecs declared in registry.h work on.
// A field's value in scene data is a JSON value; references are read and written through the loader.
#pragma once
#include "platform/internal/engine_only.h"
#include <functional>
#include <nlohmann/json.hpp>
#include "platform/ref.h"

namespace sj {

// How a reference field is turned to and from its scene-data form.
struct FieldContext {
    std::function<ObjRef(const nlohmann::json&)> readRef;    // {"ref": id} -> handle
    std::function<nlohmann::json(ObjRef)> writeRef;           // handle -> {"ref": id} or a global handle
};

// A handle on one value of scene data: the value a field is read from, or the one it is written to.
class FieldValue {
public:
    explicit FieldValue(const nlohmann::json& in) : in_(&in) {}
    explicit FieldValue(nlohmann::json& out) : in_(&out), out_(&out) {}
    const nlohmann::json& in() const { return *in_; }
    nlohmann::json& out() const { return *out_; }

private:
    const nlohmann::json* in_;
    nlohmann::json* out_ = nullptr;
};

} // namespace sj
