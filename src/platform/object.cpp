// Scene objects: hierarchy and transform arithmetic. Activation goes through the world, which runs the
// components' activation and deactivation moments.
#include "platform/object.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/world.h"

namespace sj {
namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;

// Turns a missing optional part into a NullReference naming the part and the object.
template <class Part> Part& required(std::optional<Part>& part, const char* what, const std::string& object) {
    if (!part) throw NullReference(std::string("no ") + what + " on " + object);
    return *part;
}
} // namespace

// The product applies `o` first, then this one. With scale 2 and tx 10 here, an `o.tx` of 3 lands
// at 2 * 3 + 10 = 16.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A matrix flattened by a zero scale has no inverse; it yields a default Affine instead of
    // dividing by almost nothing.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

SceneObject::SceneObject(Engine& engine, uint32_t id, std::string name) : engine_(engine), id_(id), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

// Keeps the object's id and a handle that does not keep the world alive, so a reference can
// outlast both; get() looks the object up afresh each time.
ObjRef::ObjRef(const SceneObject* obj) {
    if (!obj) return;
    world_ = obj->engine().world().handleAnchor();
    id_ = obj->id();
}

SceneObject* ObjRef::get() const {
    std::shared_ptr<const World> world = world_.lock();
    return world ? world->object(id_) : nullptr;
}
SceneObject& ObjRef::deref() const {
    SceneObject* o = get();
    if (!o) throw NullReference("object reference not set or object destroyed");
    return *o;
}

Sprite& SceneObject::spriteOrThrow() { return required(sprite_, "sprite", name_); }
Collider& SceneObject::colliderOrThrow() { return required(collider_, "collider", name_); }
AudioSource& SceneObject::audioOrThrow() { return required(audio_, "audio source", name_); }
Control& SceneObject::controlOrThrow() { return required(control_, "control", name_); }

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) { engine_.world().setActive(*this, active); }
bool SceneObject::persistent() const { return engine_.world().isPersistent(*this); }

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// The world values are read before relinking, because they are computed through the old parent.
// Without `keepWorldPosition` the local values stay as they are, so the object moves into the new
// parent's space.
void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (!keepWorldPosition) return;
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local 3; a parent scale of 0 keeps the world
    // value undivided.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
}

void SceneObject::setLocalPosition(Vec3 p) { localPos_ = p; }
void SceneObject::setLocalRotation(float d) { localRot_ = d; }
void SceneObject::setLocalScale(Vec3 s) { localScale_ = s; }

// Scales, then turns, then moves. Rotation 90 with scale (2, 1) gives about {0, 2, -1, 0}. Depth
// is not part of the matrix.
Affine SceneObject::localMatrix() const {
    float r = localRot_ * degToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y, localPos_.x, localPos_.y};
}

Affine SceneObject::worldMatrix() const {
    // Recomputed up the chain on each call, so a change to an ancestor shows at once with nothing
    // to invalidate.
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPos_;
    Vec2 w = parent_->worldMatrix().apply(localPos_.xy());
    // Depth only adds up along the chain; parent scale and rotation leave it alone.
    return {w.x, w.y, parent_->position().z + localPos_.z};
}

void SceneObject::setPosition(Vec3 p) {
    if (!parent_) { localPos_ = p; return; }
    // The reverse of position(): under an unrotated parent at x 10 with scale 2, world x 16
    // becomes local x 3.
    Vec2 l = parent_->worldMatrix().inverse().apply(p.xy());
    localPos_ = {l.x, l.y, p.z - parent_->position().z};
}

// Degrees are summed without wrapping, so 350 under a parent at 20 reads 370.
float SceneObject::rotation() const { return parent_ ? parent_->rotation() + localRot_ : localRot_; }
void SceneObject::setRotation(float d) { localRot_ = parent_ ? d - parent_->rotation() : d; }

// Multiplies axis by axis and ignores rotation, so it is inexact when a turned child sits under an
// unevenly scaled parent.
Vec3 SceneObject::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 SceneObject::up() const {
    float r = rotation() * degToRad;
    // The object's own y axis in the world: (0, 1) at 0 degrees, about (-1, 0) at 90.
    return {-std::sin(r), std::cos(r)};
}

Collider& SceneObject::addCollider() {
    // An existing collider is replaced by a fresh one, which is why the owner is set again.
    collider_.emplace();
    collider_->owner_ = this;
    return *collider_;
}

Component* SceneObject::addComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    components_.push_back(std::move(c));
    // The object owns the component; the returned pointer survives growth of the list, since only
    // the unique_ptrs move.
    return components_.back().get();
}

Component* SceneObject::component(std::string_view typeName) const {
    // With several of the same type name, the one added first is found.
    for (auto& c : components_) if (c->typeName() == typeName) return c.get();
    return nullptr;
}

} // namespace sj
