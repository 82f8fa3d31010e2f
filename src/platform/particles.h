// Particle bursts: emitters described in scene data (where, when, how many, how they fly, fade and spin)
// and the small simulation that moves a pool of child sprites along them. Used by the finish effects.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include "platform/math.h"
#include "platform/registry.h"

namespace sj {

// One emitter. Particles start along an arc (a point when the radius is 0), spread evenly over `emitSeconds`
// after `delay`, and fly with their start speed under gravity and air drag. A life of 0 keeps a particle
// for good, which is how an effect ends in a still, calm picture.
struct ParticleEmitter {
    std::vector<std::string> images;   // one per particle in turn
    std::vector<Color> colours;        // tint, one per particle in turn; none: untinted
    int count = 0;
    float delay = 0, emitSeconds = 0;
    Vec2 at;                           // relative to the effect object
    float arcRadius = 0, arcFrom = 0, arcTo = 0;   // degrees, counter-clockwise from +x
    bool alongArc = false;             // particles turn with the arc (a band that draws itself)
    bool faceFlight = false;           // particles point their top the way they fly (a rocket's streak)
    float directionMin = 90, directionMax = 90;    // degrees
    float speedMin = 0, speedMax = 0;
    float gravity = 0, drag = 0;
    float spinMin = 0, spinMax = 0;    // degrees per second
    float sizeMin = 1, sizeMax = 1;    // scale
    float lifeMin = 0, lifeMax = 0;    // seconds; 0: stays
    float popSeconds = 0.15f;          // grows in from nothing
    float fadeSeconds = 0.5f;          // fades out before the end of its life
    float twinkle = 0;                 // brightness wobble per second (0: none)
    bool mirrored = false;             // a second, mirror-image burst on the other side (x and directions flipped)
    int order = 8;                     // drawing order of the particles
};

// The live particles of one effect object: a pool of child objects made once, restarted on every showing.
class ParticleBurst {
public:
    void restart(SceneObject& owner, const std::vector<ParticleEmitter>& emitters);
    void step(float dt);
    float elapsed() const { return static_cast<float>(time_); }
    size_t size() const { return particles_.size(); }

private:
    struct Particle {
        ObjRef object;
        const ParticleEmitter* emitter = nullptr;
        float born = 0, life = 0, size = 1, spin = 0, twinklePhase = 0;
        Vec2 position, velocity;
        float rotation = 0;
        Color colour;
    };
    void ensurePool(SceneObject& owner, size_t count);
    void draw(Particle& p) const;
    float between(float lo, float hi);
    std::vector<Particle> particles_;
    std::vector<ObjRef> pool_;
    double time_ = 0;
    std::mt19937 random_{20261224};   // looks only: the game's shared draws stay as they were
};

} // namespace sj

// Scene data for an emitter: an object whose keys are the member names above; missing keys keep their default.
// A list of emitters is a scene field; its codecs are in particles.cpp, where the scene data's format is known.
namespace sj {
template <> inline constexpr bool isExtraFieldType<ParticleEmitter> = true;
template <> inline constexpr FieldKind fieldKind<ParticleEmitter> = FieldKind::Emitter;
template <> void FieldCodec<ParticleEmitter>::read(ParticleEmitter& e, const FieldValue& in, const FieldContext& c);
template <> void FieldCodec<ParticleEmitter>::write(const ParticleEmitter& e, const FieldValue& out, const FieldContext& c);
template <> void FieldCodec<std::vector<ParticleEmitter>>::read(std::vector<ParticleEmitter>& v, const FieldValue& in,
                                                                const FieldContext& c);
template <> void FieldCodec<std::vector<ParticleEmitter>>::write(const std::vector<ParticleEmitter>& v, const FieldValue& out,
                                                                 const FieldContext& c);
} // namespace sj
