// A finish effect: a particle burst that plays from the start every time its object is shown and ends in
// its calm, still state; the emitters (what flies where) are scene data. With calm motion the burst stays
// still and the glow (a scene object, a soft light around the picture) is shown for the burst's length.
#pragma once
#include <vector>
#include "platform/particles.h"
#include "platform/registry.h"

class FinishEffect : public sj::Component {
public:
    void onEnable() override { restartPending_ = true; }
    void onDisable() override { hideGlow(); }
    void update() override;
    static void reflect(sj::ClassBuilder<FinishEffect>& reg);

    std::vector<sj::ParticleEmitter> emitters;
    sj::ObjRef glow;
    const sj::ParticleBurst& burst() const { return burst_; }
    float seconds() const;   // from the showing until the last particle is gone or has settled

private:
    void hideGlow();
    sj::ParticleBurst burst_;
    bool restartPending_ = false;
    bool glowing_ = false;
    double glowLeft_ = 0;
};
