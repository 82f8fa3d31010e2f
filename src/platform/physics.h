// 2D physics on Box2D: keeps one Box2D body per object that has a body (or a lone collider), mirrors the
// objects' transforms into it before each fixed step, and collects trigger and contact events during the step
// so the engine hands them to components afterwards.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include "platform/math.h"

class b2World;
class b2Body;
class b2Fixture;

namespace sj {

class Engine;
class SceneObject;

class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    static constexpr int ignoreRaycastLayer = 2;

    struct Event {
        uint32_t a, b;        // collider objects
        bool trigger;         // a trigger overlap (else a solid contact)
        bool begin;           // begin (enter) or end (leave)
        float speed = 0;      // a solid contact's begin: how fast the two met, along the contact's normal
    };

    void sync();                                   // objects -> Box2D
    void step(float dt);                           // sync, simulate, write dynamic bodies back
    void refreshContacts();                        // sync, then only find the overlaps as they now are (events too)
    std::vector<Event> takeEvents();
    SceneObject* pointQuery(Vec2 world);           // one collider containing the point, skipping layer 2
    // Whether a solid collider on `obj`'s body overlaps a trigger area of another body now. Box2D makes no
    // contacts between a kinematic body and a static one, so a held body learns of its triggers only this way.
    bool touchesTrigger(SceneObject& obj);
    void forget(uint32_t objectId);                // the object is being removed
    bool anyBodyMoving() const;                    // a dynamic body Box2D has not put to sleep yet

private:
    struct Entry;
    class Listener;
    Entry& entryFor(SceneObject& obj);
    void syncBody(SceneObject& obj, Entry& e);
    void syncCollider(SceneObject& obj, Entry& e);
    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::map<uint32_t, std::unique_ptr<Entry>> entries_;
    std::vector<Event> events_;
};

} // namespace sj
