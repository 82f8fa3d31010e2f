// A finish effect: a particle burst that plays from the start every time its object is shown and ends in
// its calm, still state; the emitters (what flies where) are scene data.
#pragma once
#include <vector>
#include "platform/particles.h"
#include "platform/registry.h"

class FinishEffect : public sj::Component {
public:
    void onEnable() override { restartPending_ = true; }
    void update() override;
    static void reflect(sj::ClassBuilder<FinishEffect>& reg);

    std::vector<sj::ParticleEmitter> emitters;
    const sj::ParticleBurst& burst() const { return burst_; }

private:
    sj::ParticleBurst burst_;
    bool restartPending_ = false;
};
