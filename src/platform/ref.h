// Object handles: the world an object lives in and its id, valid until the object is removed at the end of
// the frame it was destroyed in, or its world goes. Dereferencing a dead or empty handle throws NullReference,
// which the engine logs and which ends only the step that used it.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace sj {

class SceneObject;
class World;

struct NullReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ObjRef {
public:
    ObjRef() = default;
    ObjRef(const SceneObject* obj);             // NOLINT: implicit from a live object
    uint32_t id() const { return id_; }
    SceneObject* get() const;                    // nullptr when empty or removed
    SceneObject& operator*() const { return deref(); }
    SceneObject* operator->() const { return &deref(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjRef& a, const ObjRef& b) {
        return a.id_ == b.id_ && !a.world_.owner_before(b.world_) && !b.world_.owner_before(a.world_);
    }

private:
    SceneObject& deref() const;
    std::weak_ptr<const World> world_;
    uint32_t id_ = 0;
};

} // namespace sj
