// Box2D behind the engine's objects. Transforms are the truth: before each step every body is moved to its
// object's pose and every fixture rebuilt when its shape, scale or place on its body changed; after the step
// dynamic bodies write their pose back. Sleeping is off, because moved bodies must keep reporting contacts.
#include "platform/physics.h"
#include <box2d/box2d.h>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace sj {
namespace {
// Box2D asserts on a polygon whose corners weld together or lie on one line: a box of no size, or one so far from
// its body that float precision flattens it. Adjacent corners and the area must stay clear of its tolerances.
bool usableBox(const std::array<b2Vec2, 4>& corners) {
    const float apart = b2_linearSlop;   // twice the distance at which Box2D welds two corners
    for (size_t i = 0; i < corners.size(); ++i) {
        b2Vec2 edge = corners[(i + 1) % corners.size()] - corners[i];
        if (!corners[i].IsValid() || !(edge.LengthSquared() > apart * apart)) return false;
    }
    return std::fabs(b2Cross(corners[1] - corners[0], corners[3] - corners[0])) > apart * apart;
}

constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;

SceneObject* bodyOwner(SceneObject& obj) {
    for (SceneObject* o = &obj; o; o = o->parent())
        if (o->body()) return o;
    return nullptr;
}

b2BodyType toBox2D(BodyType t) {
    switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: break;
    }
    return b2_staticBody;
}
} // namespace

struct Physics::Entry {
    b2Body* body = nullptr;              // the body this object owns, if any
    b2Fixture* fixture = nullptr;        // this object's collider, if present in the world
    std::array<float, 14> shapeKey{};    // what the fixture was built from
};

class Physics::Listener : public b2ContactListener {
public:
    explicit Listener(std::vector<Event>& events) : events_(events) {}
    void BeginContact(b2Contact* c) override { record(c, true); }
    void EndContact(b2Contact* c) override { record(c, false); }

private:
    void record(b2Contact* c, bool begin) {
        auto* fa = c->GetFixtureA();
        auto* fb = c->GetFixtureB();
        events_.push_back({static_cast<uint32_t>(fa->GetUserData().pointer), static_cast<uint32_t>(fb->GetUserData().pointer),
                           fa->IsSensor() || fb->IsSensor(), begin, begin ? impactSpeed(*c) : 0.0f});
    }
    // The speed of approach at the first contact point, before the solver answers it.
    static float impactSpeed(b2Contact& c) {
        b2WorldManifold m;
        c.GetWorldManifold(&m);
        if (c.GetManifold()->pointCount == 0) return 0;
        b2Vec2 at = m.points[0];
        b2Vec2 va = c.GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        b2Vec2 vb = c.GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        return std::fabs(b2Dot(vb - va, m.normal));
    }
    std::vector<Event>& events_;
};

Physics::Physics(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(events_)) {
    world_->SetContactListener(listener_.get());
    world_->SetAllowSleeping(false);
}

Physics::~Physics() {
    world_->SetContactListener(nullptr);
    entries_.clear();
}

Physics::Entry& Physics::entryFor(SceneObject& obj) {
    auto& e = entries_[obj.id()];
    if (!e) e = std::make_unique<Entry>();
    return *e;
}

void Physics::forget(uint32_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Entry& e = *it->second;
    if (e.fixture) e.fixture->GetBody()->DestroyFixture(e.fixture);
    if (e.body) {
        // Fixtures of children still on this body go with it; their entries must forget them.
        for (auto& [otherId, other] : entries_)
            if (other->fixture && other->fixture->GetBody() == e.body && otherId != id) other->fixture = nullptr;
        world_->DestroyBody(e.body);
    }
    entries_.erase(it);
}

void Physics::syncBody(SceneObject& obj, Entry& e) {
    bool active = obj.activeInHierarchy();
    Body* part = obj.body();
    Vec3 p = obj.position();
    float angle = obj.rotation() * degToRad;
    if (!e.body) {
        b2BodyDef def;
        def.position.Set(p.x, p.y);
        def.angle = angle;
        def.fixedRotation = false;
        e.body = world_->CreateBody(&def);
    }
    b2Body& b = *e.body;
    b2BodyType type = part ? toBox2D(part->type) : b2_staticBody;
    if (b.GetType() != type) {
        b.SetType(type);
        if (type != b2_dynamicBody) { b.SetLinearVelocity({0, 0}); b.SetAngularVelocity(0); }
    }
    if (b.IsEnabled() != active) b.SetEnabled(active);
    if (part) b.SetGravityScale(part->gravityScale);
    b2Vec2 bp = b.GetPosition();
    if (std::fabs(bp.x - p.x) > 1e-5f || std::fabs(bp.y - p.y) > 1e-5f || std::fabs(b.GetAngle() - angle) > 1e-5f)
        b.SetTransform({p.x, p.y}, angle);
    if (part && (part->pendingImpulse.x != 0 || part->pendingImpulse.y != 0)) {
        b.ApplyLinearImpulseToCenter({part->pendingImpulse.x, part->pendingImpulse.y}, true);
        part->pendingImpulse = {};
    }
}

void Physics::syncCollider(SceneObject& obj, Entry& e) {
    Collider& col = *obj.collider();
    bool wanted = obj.activeInHierarchy() && col.enabled;
    SceneObject* owner = bodyOwner(obj);
    b2Body* body = owner ? entryFor(*owner).body : e.body;
    if (!wanted || !body) {
        if (e.fixture) { e.fixture->GetBody()->DestroyFixture(e.fixture); e.fixture = nullptr; }
        return;
    }
    // The collider's outline in world space, then in the body's frame (Box2D bodies carry no scale).
    Affine world = obj.worldMatrix();
    b2Transform bodyFrame = body->GetTransform();
    auto toBody = [&](float x, float y) {
        Vec2 w = world.apply({x, y});
        return b2MulT(bodyFrame, b2Vec2(w.x, w.y));
    };
    std::array<float, 14> key{};
    Vec3 s = obj.lossyScale();
    if (col.shape == ColliderShape::Circle) {
        b2Vec2 c = toBody(col.offset.x, col.offset.y);
        key = {0, c.x, c.y, col.radius * std::max(std::fabs(s.x), std::fabs(s.y))};
    } else {
        float hx = col.size.x / 2, hy = col.size.y / 2;
        b2Vec2 corners[4] = {toBody(col.offset.x - hx, col.offset.y - hy), toBody(col.offset.x + hx, col.offset.y - hy),
                             toBody(col.offset.x + hx, col.offset.y + hy), toBody(col.offset.x - hx, col.offset.y + hy)};
        key = {1, corners[0].x, corners[0].y, corners[1].x, corners[1].y, corners[2].x, corners[2].y, corners[3].x, corners[3].y};
    }
    key[9] = col.trigger ? 1.0f : 0.0f;
    Body* bodyPart = owner ? owner->body() : nullptr;
    key[10] = bodyPart ? bodyPart->bounce : 0;
    key[11] = bodyPart ? bodyPart->friction : 0;
    // A body that turns dynamic gets its fixture anew: Box2D then looks for its contacts before the next step,
    // so a ball let go inside a wall is pushed out at once instead of moving freely for one step.
    key[12] = static_cast<float>(body->GetType());
    // Box2D keeps the lower threshold of two touching fixtures: a collider without a body of its own (a wall)
    // leaves it to the body that meets it.
    key[13] = bodyPart ? bodyPart->bounceThreshold : FLT_MAX;
    if (e.fixture && e.fixture->GetBody() == body) {
        bool same = true;
        for (size_t i = 0; i < key.size(); ++i) same = same && std::fabs(key[i] - e.shapeKey[i]) < 1e-6f;
        if (same) return;
    }
    if (e.fixture) { e.fixture->GetBody()->DestroyFixture(e.fixture); e.fixture = nullptr; }
    bool changed = key != e.shapeKey;
    e.shapeKey = key;
    if (key[0] != 0 && !usableBox({{{key[1], key[2]}, {key[3], key[4]}, {key[5], key[6]}, {key[7], key[8]}}})) {
        if (changed) logLine("Bad collider on " + obj.name() + ": a box too small, or too far from its body, to collide (it does not)");
        return;
    }
    b2FixtureDef def;
    b2CircleShape circle;
    b2PolygonShape box;
    if (key[0] == 0) {
        circle.m_p.Set(key[1], key[2]);
        circle.m_radius = std::max(key[3], 0.001f);
        def.shape = &circle;
    } else {
        const b2Vec2 pts[4] = {{key[1], key[2]}, {key[3], key[4]}, {key[5], key[6]}, {key[7], key[8]}};
        box.Set(pts, 4);
        def.shape = &box;
    }
    def.isSensor = col.trigger;
    def.density = bodyPart ? std::max(0.0f, bodyPart->mass) : 1.0f;   // Box2D takes no negative amounts
    def.restitution = std::max(0.0f, key[10]);
    def.friction = std::max(0.0f, key[11]);
    def.restitutionThreshold = key[13];
    def.userData.pointer = obj.id();
    e.fixture = body->CreateFixture(&def);
}

void Physics::sync() {
    for (SceneObject* obj : engine_.world().objects()) {
        bool ownsBody = obj->body() || (obj->collider() && !bodyOwner(*obj));
        if (!ownsBody && !obj->collider()) continue;
        Entry& e = entryFor(*obj);
        if (ownsBody) syncBody(*obj, e);
        if (obj->collider()) syncCollider(*obj, e);
    }
}

void Physics::step(float dt) {
    sync();
    world_->Step(dt, 8, 3);
    for (auto& [id, e] : entries_) {
        if (!e->body || e->body->GetType() != b2_dynamicBody || !e->body->IsEnabled()) continue;
        SceneObject* obj = engine_.world().object(id);
        if (!obj || !obj->body()) continue;
        b2Vec2 p = e->body->GetPosition();
        obj->setPosition({p.x, p.y, obj->position().z});
        obj->setRotation(e->body->GetAngle() / degToRad);
        b2Vec2 v = e->body->GetLinearVelocity();
        obj->body()->velocity = {v.x, v.y};
    }
}

// A step of no length: Box2D still finds the contacts of bodies moved since the last step and reports their
// begin and end, but integrates nothing, so no body moves and no velocity changes.
void Physics::refreshContacts() {
    sync();
    world_->Step(0, 8, 3);
}

// Awake is not enough: a body held still (no gravity, or pressed into a wall) may never be put to sleep.
// Slower than Box2D's own sleep tolerances, it is at rest.
bool Physics::anyBodyMoving() const {
    for (const auto& [id, e] : entries_) {
        const b2Body* b = e->body;
        if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->IsAwake()) continue;
        if (b->GetLinearVelocity().LengthSquared() > b2_linearSleepTolerance * b2_linearSleepTolerance ||
            std::fabs(b->GetAngularVelocity()) > b2_angularSleepTolerance) return true;
    }
    return false;
}

std::vector<Physics::Event> Physics::takeEvents() { return std::exchange(events_, {}); }

SceneObject* Physics::pointQuery(Vec2 p) {
    sync();
    struct Query : b2QueryCallback {
        Engine* engine;
        b2Vec2 point;
        SceneObject* best = nullptr;
        int bestOrder = INT_MIN;
        bool ReportFixture(b2Fixture* f) override {
            if (!f->TestPoint(point)) return true;
            SceneObject* obj = engine->world().object(static_cast<uint32_t>(f->GetUserData().pointer));
            if (!obj || obj->layer() == ignoreRaycastLayer) return true;
            int order = obj->sprite() ? obj->sprite()->order : INT_MIN + 1;
            if (!best || order > bestOrder || (order == bestOrder && obj->id() > best->id())) { best = obj; bestOrder = order; }
            return true;
        }
    } q;
    q.engine = &engine_;
    q.point = {p.x, p.y};
    b2AABB box;
    box.lowerBound = {p.x - 0.001f, p.y - 0.001f};
    box.upperBound = {p.x + 0.001f, p.y + 0.001f};
    world_->QueryAABB(&q, box);
    return q.best;
}

bool Physics::touchesTrigger(SceneObject& obj) {
    sync();
    auto it = entries_.find(obj.id());
    if (it == entries_.end() || !it->second->body) return false;
    struct Query : b2QueryCallback {
        b2Fixture* own = nullptr;
        bool found = false;
        bool ReportFixture(b2Fixture* f) override {
            if (!f->IsSensor() || f->GetBody() == own->GetBody()) return true;
            found = b2TestOverlap(own->GetShape(), 0, f->GetShape(), 0, own->GetBody()->GetTransform(), f->GetBody()->GetTransform());
            return !found;
        }
    } q;
    for (b2Fixture* f = it->second->body->GetFixtureList(); f && !q.found; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        q.own = f;
        world_->QueryAABB(&q, f->GetAABB(0));
    }
    return q.found;
}

} // namespace sj
