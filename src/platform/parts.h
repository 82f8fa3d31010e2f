// The engine-side parts an object may carry besides script components: sprite, collider, physics body,
// audio source, camera and interface control. Components reach them through SceneObject accessors.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "platform/math.h"
#include "platform/ref.h"

namespace sj {

class SceneObject;

struct Sprite {
    std::string image;     // image name under the data folder, without extension
    float ppu = 100;       // pixels per world unit
    int order = 0;         // drawing order: higher is drawn on top
    Color color;           // tint
    bool enabled = true;
};

enum class ColliderShape { Box, Circle };

class Collider {
public:
    ColliderShape shape = ColliderShape::Box;
    Vec2 size{1, 1};       // box
    float radius = 0.5f;   // circle
    Vec2 offset;
    bool trigger = false;
    bool enabled = true;
    SceneObject& object() const { return *owner_; }

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

enum class BodyType { Dynamic, Kinematic, Static };

struct Body {
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1;
    float bounce = 0;
    float friction = 0.4f;
    float bounceThreshold = 1;   // impacts slower than this (units per second) do not bounce: a body at rest stays
    float mass = 1;
    bool kinematic() const { return type == BodyType::Kinematic; }
    void setKinematic(bool k) { type = k ? BodyType::Kinematic : BodyType::Dynamic; }
    Vec2 velocity;         // the simulation's, copied here after every physics step; setting it moves nothing
    Vec2 pendingImpulse;   // applied at the next physics step (the way to push a body)
};

struct AudioSource {
    std::string clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    bool playOnStart = false;
    bool stream = false;   // the one music stream
    int playCount = 0;     // how often play() started the clip (tests and the player read it)
    int channel = -1;      // mixer channel of the last play, -1 when none
    bool startedOnce = false;  // playOnStart has been honoured
};

struct CameraPart {
    float size = 4;        // orthographic size: half the visible height in world units
    Color background{0.55f, 0.8f, 1.0f, 1};
};

} // namespace sj
