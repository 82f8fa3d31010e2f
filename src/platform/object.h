// Scene objects: name, tag, layer, active flags, hierarchy, transform, engine parts and script components.
// Objects are owned by the world (world.h) and reached through ObjRef handles; destruction waits for frame end.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/math.h"
#include "platform/parts.h"
#include "platform/ref.h"
#include "platform/ui.h"

namespace sj {

class Component;
class Engine;

// The name a copy of an object or template gets: the original's name with "(Clone)" after it.
inline std::string cloneName(std::string_view original) { return std::string(original) + "(Clone)"; }

// A 2D affine transform: world = M * local.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
};

class SceneObject {
public:
    SceneObject(Engine& engine, uint32_t id, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool hasTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool persistent() const;

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    void setParent(SceneObject* parent, bool keepWorldPosition = true);
    SceneObject* root();

    // Transform: local values, and world values composed through the parents.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    void setLocalScale(Vec2 s) { setLocalScale(Vec3{s.x, s.y, 0}); }
    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;
    Vec2 up() const;
    Affine worldMatrix() const;
    Affine localMatrix() const;

    // Engine parts.
    Sprite* sprite() { return sprite_ ? &*sprite_ : nullptr; }
    Collider* collider() { return collider_ ? &*collider_ : nullptr; }
    Body* body() { return body_ ? &*body_ : nullptr; }
    AudioSource* audio() { return audio_ ? &*audio_ : nullptr; }
    Control* control() { return control_ ? &*control_ : nullptr; }
    CameraPart* camera() { return camera_ ? &*camera_ : nullptr; }
    // The same parts for code that cannot go on without them: a missing one (a scene that left it out) throws
    // NullReference, which the engine logs with the component and the moment.
    Sprite& spriteOrThrow();
    Collider& colliderOrThrow();
    AudioSource& audioOrThrow();
    Control& controlOrThrow();
    Sprite& addSprite() { return sprite_.emplace(); }
    Collider& addCollider();
    Body& addBody() { return body_.emplace(); }
    AudioSource& addAudio() { return audio_.emplace(); }
    Control& addControl() { return control_.emplace(); }
    CameraPart& addCamera() { return camera_.emplace(); }

    // Script components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* addComponent(std::unique_ptr<Component> c);
    template <class T> T* get() const {
        for (auto& c : components_) if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* component(std::string_view typeName) const;

    Engine& engine() const { return engine_; }

private:
    friend class SceneLoader;   // the active flag as the data gives it, before any moment runs
    friend class World;         // activation, destruction and the hierarchy's bookkeeping
    Engine& engine_;
    uint32_t id_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool awoken_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPos_;
    float localRot_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::optional<Sprite> sprite_;
    std::optional<Collider> collider_;
    std::optional<Body> body_;
    std::optional<AudioSource> audio_;
    std::optional<Control> control_;
    std::optional<CameraPart> camera_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace sj
