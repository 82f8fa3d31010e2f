// An effect shown for its own length: each time its object is shown it grows in from a smaller size, holds,
// fades out and then hides itself. The new-picture sparkle over a fresh board is one.
#pragma once
#include "platform/registry.h"

class FadingEffect : public sj::Component {
public:
    static constexpr float defaultSeconds = 1.0f;

    void awake() override;
    void onEnable() override;
    void update() override;
    static void reflect(sj::ClassBuilder<FadingEffect>& reg);

    float seconds = defaultSeconds;   // from showing to hiding
    float growSeconds = 0.3f;         // the grow-in at its start
    float fadeSeconds = 0.5f;         // the fade-out at its end
    float startShare = 0.6f;          // the share of its full size it grows in from
    double shownFor() const { return elapsed_; }

private:
    void look();
    sj::Vec3 fullScale_;
    float fullAlpha_ = 1;
    double elapsed_ = 0;
};
