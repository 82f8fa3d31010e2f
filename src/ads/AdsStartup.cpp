// Ad start-up: personalised advertising is refused before the package is ever initialised.
#include "ads/AdsStartup.h"
#include "ads/RunAdFlags.h"
#include "platform/ads.h"

void AdsStartup::start() {
    if (!RunAdFlags::adsInitialised) {
        ads().setConsent(false);
        ads().initialize();
        RunAdFlags::adsInitialised = true;
    }
    showBanner();
}

void AdsStartup::showBanner() { ads().showBanner(sj::AdPackage::BannerPosition::Top, sj::AdPackage::BannerType::Smart); }

SJ_REGISTER(AdsStartup)
