// The interstitial schedule: counts its own starts across runs and, on the first start and on every
// third one after it, shows a full-screen ad three seconds later if the ad package has one ready.
#pragma once
#include "platform/registry.h"

class InterstitialSchedule : public sj::Component {
public:
    static constexpr double waitBeforeAd = 3.0;

    void start() override;

private:
    sj::Routine showAdAfterWait();
    int startNumber_ = 0;   // this start's count, for the log line
};
