// Ad start-up: personalised advertising is refused before the package is ever initialised.
#include "ads/AdsStartup.h"
#include "ads/AdRunFlags.h"
#include "platform/ads.h"
#include "platform/engine.h"

void AdsStartup::start() {
    bool& initialised = engine().runState<AdRunFlags>().adsInitialised;
    if (!initialised) {
        ads().setConsent(false);
        ads().initialize();
        initialised = true;
    }
    showBanner();
}

void AdsStartup::showBanner() { ads().showBanner(sj::AdPackage::BannerPosition::Top, sj::AdPackage::BannerType::Smart); }

SJ_REGISTER(AdsStartup)
