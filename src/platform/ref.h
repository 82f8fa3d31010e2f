// Object handles: an id that stays valid until the object is removed at the end of the frame it was
// destroyed in. Dereferencing a dead or empty handle throws NullReference, which the engine logs and which
// ends only the step that used it.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace sj {

class SceneObject;

struct NullReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ObjRef {
public:
    ObjRef() = default;
    explicit ObjRef(uint32_t id) : id_(id) {}
    ObjRef(const SceneObject* obj);             // NOLINT: implicit from a live object
    uint32_t id() const { return id_; }
    SceneObject* get() const;                    // nullptr when empty or removed
    SceneObject& operator*() const { return deref(); }
    SceneObject* operator->() const { return &deref(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.id_ == b.id_; }

private:
    SceneObject& deref() const;
    uint32_t id_ = 0;
};

} // namespace sj
