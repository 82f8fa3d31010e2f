// Ad start-up in a scene: initialises the ad package once per run (consent refused first), then shows
// the top banner at every start, so scenes entered after the banner was hidden bring it back.
#pragma once
#include "platform/registry.h"

class AdsStartup : public sj::Component {
public:
    void start() override;

private:
    void showBanner();
};
