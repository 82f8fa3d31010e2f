// Particle bursts: the pool of child sprites, the launch of every particle from its emitter, and the
// per-frame flight (gravity, drag, spin), growth, fade and twinkle. Reading emitters from scene data.
#include "platform/particles.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "platform/engine.h"
#include "platform/field_value.h"
#include "platform/world.h"

namespace sj {

namespace {
constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
Vec2 heading(float degrees, float length) { return {std::cos(degrees * toRadians) * length, std::sin(degrees * toRadians) * length}; }
}

float ParticleBurst::between(float lo, float hi) { return hi > lo ? std::uniform_real_distribution<float>(lo, hi)(random_) : lo; }

void ParticleBurst::ensurePool(SceneObject& owner, size_t count) {
    while (pool_.size() < count) {
        SceneObject& o = owner.engine().world().createObject(owner.name() + "_particle", &owner);
        o.addSprite();
        pool_.push_back(&o);
    }
}

void ParticleBurst::restart(SceneObject& owner, const std::vector<ParticleEmitter>& emitters) {
    size_t total = 0;
    for (const ParticleEmitter& e : emitters) total += static_cast<size_t>(std::max(0, e.count)) * (e.mirrored ? 2 : 1);
    ensurePool(owner, total);
    particles_.clear();
    time_ = 0;
    size_t next = 0;
    for (const ParticleEmitter& e : emitters) {
        for (int side = 0; side < (e.mirrored ? 2 : 1); ++side) {
            float flip = side ? -1.0f : 1.0f;
            for (int i = 0; i < e.count; ++i) {
                float along = e.count > 1 ? float(i) / float(e.count - 1) : 0.0f;
                float arcAngle = e.arcFrom + (e.arcTo - e.arcFrom) * along;
                Vec2 start = e.at + heading(arcAngle, e.arcRadius);
                float direction = between(e.directionMin, e.directionMax);
                Particle p;
                p.object = pool_[next++];
                p.emitter = &e;
                p.born = e.delay + e.emitSeconds * along;
                p.life = between(e.lifeMin, e.lifeMax);
                p.size = between(e.sizeMin, e.sizeMax);
                p.spin = between(e.spinMin, e.spinMax) * flip;
                p.twinklePhase = between(0, 2 * std::numbers::pi_v<float>);
                p.position = {start.x * flip, start.y};
                Vec2 v = heading(direction, between(e.speedMin, e.speedMax));
                p.velocity = {v.x * flip, v.y};
                p.rotation = e.alongArc ? (arcAngle - 90) * flip : between(0, 360);
                if (!e.images.empty()) p.object->sprite()->image = e.images[size_t(i) % e.images.size()];
                p.colour = e.colours.empty() ? Color{} : e.colours[size_t(i) % e.colours.size()];
                p.object->sprite()->order = e.order;
                particles_.push_back(p);
            }
        }
    }
    for (size_t i = next; i < pool_.size(); ++i) pool_[i]->sprite()->enabled = false;
    step(0);
}

void ParticleBurst::step(float dt) {
    time_ += dt;
    for (Particle& p : particles_) {
        float age = static_cast<float>(time_) - p.born;
        float share = std::min(age, dt);   // born within this frame: only its share of the frame
        if (share > 0) {
            const ParticleEmitter& e = *p.emitter;
            p.velocity.y -= e.gravity * share;
            p.velocity = p.velocity * std::exp(-e.drag * share);
            p.position = p.position + p.velocity * share;
            p.rotation += p.spin * share;
        }
        if (p.emitter->faceFlight && p.velocity.length() > 0)
            p.rotation = std::atan2(p.velocity.y, p.velocity.x) / toRadians - 90;
        draw(p);
    }
}

void ParticleBurst::draw(Particle& p) const {
    const ParticleEmitter& e = *p.emitter;
    float age = static_cast<float>(time_) - p.born;
    Sprite& s = *p.object->sprite();
    s.enabled = age >= 0 && (p.life <= 0 || age < p.life);
    if (!s.enabled) return;
    float grown = e.popSeconds > 0 ? std::min(1.0f, age / e.popSeconds) : 1.0f;
    float left = p.life > 0 && e.fadeSeconds > 0 ? std::clamp((p.life - age) / e.fadeSeconds, 0.0f, 1.0f) : 1.0f;
    float shine = e.twinkle > 0 ? 0.75f + 0.25f * std::sin(p.twinklePhase + age * e.twinkle) : 1.0f;
    s.color = {p.colour.r, p.colour.g, p.colour.b, p.colour.a * left * shine};
    p.object->setLocalPosition({p.position.x, p.position.y, 0});
    p.object->setLocalRotation(p.rotation);
    p.object->setLocalScale(Vec2{p.size * grown, p.size * grown});
}

} // namespace sj

namespace {
template <class T> void maybe(const nlohmann::json& j, const char* key, T& out) {
    if (j.contains(key)) out = j.at(key).get<T>();
}
void maybeVec(const nlohmann::json& j, const char* key, sj::Vec2& out) {
    if (j.contains(key)) out = {j.at(key).at(0).get<float>(), j.at(key).at(1).get<float>()};
}
}

template <> void sj::FieldCodec<sj::ParticleEmitter>::read(ParticleEmitter& e, const FieldValue& in, const FieldContext& c) {
    const nlohmann::json& j = in.in();
    e = {};
    maybe(j, "images", e.images);
    if (j.contains("colours")) FieldCodec<std::vector<Color>>::read(e.colours, FieldValue(j.at("colours")), c);
    maybe(j, "count", e.count);
    maybe(j, "delay", e.delay);
    maybe(j, "emitSeconds", e.emitSeconds);
    maybeVec(j, "at", e.at);
    maybe(j, "arcRadius", e.arcRadius);
    maybe(j, "arcFrom", e.arcFrom);
    maybe(j, "arcTo", e.arcTo);
    maybe(j, "alongArc", e.alongArc);
    maybe(j, "faceFlight", e.faceFlight);
    maybe(j, "directionMin", e.directionMin);
    maybe(j, "directionMax", e.directionMax);
    maybe(j, "speedMin", e.speedMin);
    maybe(j, "speedMax", e.speedMax);
    maybe(j, "gravity", e.gravity);
    maybe(j, "drag", e.drag);
    maybe(j, "spinMin", e.spinMin);
    maybe(j, "spinMax", e.spinMax);
    maybe(j, "sizeMin", e.sizeMin);
    maybe(j, "sizeMax", e.sizeMax);
    maybe(j, "lifeMin", e.lifeMin);
    maybe(j, "lifeMax", e.lifeMax);
    maybe(j, "popSeconds", e.popSeconds);
    maybe(j, "fadeSeconds", e.fadeSeconds);
    maybe(j, "twinkle", e.twinkle);
    maybe(j, "mirrored", e.mirrored);
    maybe(j, "order", e.order);
}

template <> void sj::FieldCodec<sj::ParticleEmitter>::write(const ParticleEmitter& e, const FieldValue& out, const FieldContext& c) {
    nlohmann::json colours;
    FieldCodec<std::vector<Color>>::write(e.colours, FieldValue(colours), c);
    out.out() = {{"images", e.images}, {"colours", colours}, {"count", e.count},
            {"delay", e.delay}, {"emitSeconds", e.emitSeconds}, {"at", {e.at.x, e.at.y}}, {"arcRadius", e.arcRadius},
            {"arcFrom", e.arcFrom}, {"arcTo", e.arcTo}, {"alongArc", e.alongArc}, {"faceFlight", e.faceFlight}, {"directionMin", e.directionMin},
            {"directionMax", e.directionMax}, {"speedMin", e.speedMin}, {"speedMax", e.speedMax}, {"gravity", e.gravity},
            {"drag", e.drag}, {"spinMin", e.spinMin}, {"spinMax", e.spinMax}, {"sizeMin", e.sizeMin},
            {"sizeMax", e.sizeMax}, {"lifeMin", e.lifeMin}, {"lifeMax", e.lifeMax}, {"popSeconds", e.popSeconds},
            {"fadeSeconds", e.fadeSeconds}, {"twinkle", e.twinkle}, {"mirrored", e.mirrored}, {"order", e.order}};
}

template <> void sj::FieldCodec<std::vector<sj::ParticleEmitter>>::read(std::vector<ParticleEmitter>& v, const FieldValue& in,
                                                                        const FieldContext& c) {
    v.assign(in.in().size(), ParticleEmitter{});
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<ParticleEmitter>::read(v[i], FieldValue(in.in()[i]), c);
}

template <> void sj::FieldCodec<std::vector<sj::ParticleEmitter>>::write(const std::vector<ParticleEmitter>& v,
                                                                         const FieldValue& out, const FieldContext& c) {
    out.out() = nlohmann::json::array();
    for (const ParticleEmitter& e : v) {
        nlohmann::json one;
        FieldCodec<ParticleEmitter>::write(e, FieldValue(one), c);
        out.out().push_back(std::move(one));
    }
}
