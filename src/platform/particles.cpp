// Particle bursts: the pool of child sprites, the launch of every particle from its emitter, and the
// per-frame flight (gravity, drag, spin), growth, fade and twinkle. Reading emitters from scene data.
#include "platform/particles.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include "platform/internal/data_values.h"
#include "platform/engine.h"
#include "platform/internal/field_value.h"
#include "platform/internal/part_fields.h"
#include "platform/internal/scene_data.h"
#include "platform/world.h"

namespace sj {

namespace {
// Angles are kept in degrees and turned into radians only where the maths functions need them;
// step() divides by this to get back.
constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
// Angles run counter-clockwise from +x with y upwards: heading(90, 2) is about (0, 2).
Vec2 heading(float degrees, float length) { return {std::cos(degrees * toRadians) * length, std::sin(degrees * toRadians) * length}; }
}

// Equal or reversed bounds give lo without drawing a random number, which also keeps the
// distribution's rule that its lower bound is not above its upper one.
float ParticleBurst::between(float lo, float hi) { return hi > lo ? std::uniform_real_distribution<float>(lo, hi)(random_) : lo; }

// The pool only grows, so a showing that needs fewer particles leaves some unused. New objects
// become children of the owner given here, so one burst must always be used with the same owner.
void ParticleBurst::ensurePool(SceneObject& owner, size_t count) {
    while (pool_.size() < count) {
        SceneObject& o = owner.engine().world().createObject(owner.name() + "_particle", &owner);
        // restart() and draw() use the sprite without a null check, so every pooled object must
        // have one.
        o.addSprite();
        pool_.push_back(&o);
    }
}

// Each particle keeps a pointer to its emitter, so the list passed in must stay alive and
// unchanged for as long as step() is called, until the next restart.
void ParticleBurst::restart(SceneObject& owner, const std::vector<ParticleEmitter>& emitters) {
    size_t total = 0;
    // Must agree with the loops below, which take one pool object per particle: a count of 5,
    // mirrored, needs 10. A negative count is taken as 0 before the cast, which would otherwise
    // make it enormous.
    for (const ParticleEmitter& e : emitters) total += static_cast<size_t>(std::max(0, e.count)) * (e.mirrored ? 2 : 1);
    particles_.clear();
    time_ = 0;
    if (owner.engine().calmMotion()) return;   // the effect stays still: its object alone shows
    ensurePool(owner, total);
    size_t next = 0;
    for (const ParticleEmitter& e : emitters) {
        for (int side = 0; side < (e.mirrored ? 2 : 1); ++side) {
            float flip = side ? -1.0f : 1.0f;
            for (int i = 0; i < e.count; ++i) {
                // Runs from 0 to 1 over the emitter's particles: five of them get 0, 0.25, 0.5,
                // 0.75 and 1. A lone particle gets 0, which avoids dividing by zero.
                float along = e.count > 1 ? float(i) / float(e.count - 1) : 0.0f;
                float arcAngle = e.arcFrom + (e.arcTo - e.arcFrom) * along;
                Vec2 start = e.at + heading(arcAngle, e.arcRadius);
                float direction = between(e.directionMin, e.directionMax);
                Particle p;
                p.object = pool_[next++];
                p.emitter = &e;
                // With a delay of 1, emitSeconds of 2 and five particles, the third has along 0.5
                // and is born at 2 seconds.
                p.born = e.delay + e.emitSeconds * along;
                p.life = between(e.lifeMin, e.lifeMax);
                p.size = between(e.sizeMin, e.sizeMax);
                p.spin = between(e.spinMin, e.spinMax) * flip;
                p.twinklePhase = between(0, 2 * std::numbers::pi_v<float>);
                // The mirror line is the owner's own x = 0, so the emitter's offset is flipped
                // too: (2, 1) becomes (-2, 1). Each side draws its own random numbers, so ranges
                // make the two sides alike but not identical.
                p.position = {start.x * flip, start.y};
                Vec2 v = heading(direction, between(e.speedMin, e.speedMax));
                p.velocity = {v.x * flip, v.y};
                // At the top of the arc, 90 degrees, the particle stands upright with rotation 0;
                // at 0 degrees it is turned by -90.
                p.rotation = e.alongArc ? (arcAngle - 90) * flip : between(0, 360);
                if (!e.images.empty()) p.object->sprite()->image = e.images[size_t(i) % e.images.size()];
                p.colour = e.colours.empty() ? Color{} : e.colours[size_t(i) % e.colours.size()];
                p.object->sprite()->order = e.order;
                particles_.push_back(p);
            }
        }
    }
    // Objects left over from a larger earlier showing would otherwise stay visible.
    for (size_t i = next; i < pool_.size(); ++i) pool_[i]->sprite()->enabled = false;
    // A step of no time moves nothing but draws every particle, so reused sprites do not show
    // their old state until the next frame.
    step(0);
}

void ParticleBurst::step(float dt) {
    time_ += dt;
    for (Particle& p : particles_) {
        float age = static_cast<float>(time_) - p.born;
        // A particle born at 0.95 with the time now 1.0 and dt 0.1 flies for 0.05. One not yet
        // born has a negative share and is skipped.
        float share = std::min(age, dt);   // born within this frame: only its share of the frame
        if (share > 0) {
            const ParticleEmitter& e = *p.emitter;
            p.velocity.y -= e.gravity * share;
            // The exponential makes drag independent of the frame rate and can never reverse the
            // flight: a drag of 1 leaves about 37% of the speed after a second. The position then
            // moves by the already updated velocity.
            p.velocity = p.velocity * std::exp(-e.drag * share);
            p.position = p.position + p.velocity * share;
            p.rotation += p.spin * share;
        }
        // Overrides spin and the starting rotation. Straight up is 90 degrees and gives rotation
        // 0, since a sprite's top points up. A particle at rest has no direction and keeps its
        // rotation.
        if (p.emitter->faceFlight && p.velocity.length() > 0)
            p.rotation = std::atan2(p.velocity.y, p.velocity.x) / toRadians - 90;
        draw(p);
    }
}

void ParticleBurst::draw(Particle& p) const {
    const ParticleEmitter& e = *p.emitter;
    float age = static_cast<float>(time_) - p.born;
    Sprite& s = *p.object->sprite();
    // Dead particles are only hidden, so size() does not fall as they end.
    s.enabled = age >= 0 && (p.life <= 0 || age < p.life);
    if (!s.enabled) return;
    float grown = e.popSeconds > 0 ? std::min(1.0f, age / e.popSeconds) : 1.0f;
    // With a life of 2 and a fade of 0.5, an age of 1.75 gives 0.5. Particles that stay for good
    // do not fade.
    float left = p.life > 0 && e.fadeSeconds > 0 ? std::clamp((p.life - age) / e.fadeSeconds, 0.0f, 1.0f) : 1.0f;
    // Swings between 0.5 and 1; the random phase keeps particles from pulsing together.
    float shine = e.twinkle > 0 ? 0.75f + 0.25f * std::sin(p.twinklePhase + age * e.twinkle) : 1.0f;
    s.color = {p.colour.r, p.colour.g, p.colour.b, p.colour.a * left * shine};
    p.object->setLocalPosition({p.position.x, p.position.y, 0});
    p.object->setLocalRotation(p.rotation);
    p.object->setLocalScale(Vec2{p.size * grown, p.size * grown});
}

} // namespace sj

// Reading starts from a fresh emitter, so a missing key gets the default and not the value e had
// before.
template <> void sj::FieldCodec<sj::ParticleEmitter>::read(ParticleEmitter& e, const FieldValue& in, const FieldContext&) {
    const nlohmann::json& j = in.in();
    if (!j.is_object()) throw std::invalid_argument("want an emitter object, not " + shortText(j));
    ParticleEmitter read;   // whole or not at all: a bad entry leaves the emitter as it was
    readFields(read, j, fieldsOf<ParticleEmitter>(), [](const std::string& key, const std::string& want, const nlohmann::json& v) {
        throw std::invalid_argument("emitter " + key + ": want " + want + ", not " + shortText(v));
    });
    // A burst builds its sprites at once: a typo in a count must not build millions (real bursts have at most 64).
    constexpr int kMaxCount = 1000;
    // Both ends are allowed. This throws out_of_range while the other errors are invalid_argument,
    // so a handler for both needs their common base.
    if (read.count < 0 || read.count > kMaxCount)
        throw std::out_of_range("emitter count " + std::to_string(read.count) + " is not from 0 to " + std::to_string(kMaxCount));
    e = std::move(read);
}

template <> void sj::FieldCodec<sj::ParticleEmitter>::write(const ParticleEmitter& e, const FieldValue& out, const FieldContext&) {
    out.out() = writeFields(e, fieldsOf<ParticleEmitter>(), {});
}

template <> void sj::FieldCodec<std::vector<sj::ParticleEmitter>>::read(std::vector<ParticleEmitter>& v, const FieldValue& in,
                                                                        const FieldContext& c) {
    if (!in.in().is_array()) throw std::invalid_argument("want a list of emitters, not " + shortText(in.in()));
    // One bad emitter throws out of the loop before v is touched.
    std::vector<ParticleEmitter> read(in.in().size());   // whole or not at all
    for (size_t i = 0; i < read.size(); ++i) FieldCodec<ParticleEmitter>::read(read[i], FieldValue(in.in()[i]), c);
    v = std::move(read);
}

template <> void sj::FieldCodec<std::vector<sj::ParticleEmitter>>::write(const std::vector<ParticleEmitter>& v,
                                                                         const FieldValue& out, const FieldContext& c) {
    // Set first so that an empty list is written as [] and not as null.
    out.out() = nlohmann::json::array();
    for (const ParticleEmitter& e : v) {
        nlohmann::json one;
        FieldCodec<ParticleEmitter>::write(e, FieldValue(one), c);
        out.out().push_back(std::move(one));
    }
}
