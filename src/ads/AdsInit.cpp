// Ad start-up in a scene: initialises the ad package once per run (consent refused first), then shows
// the top banner at every start.
#include "ads/AdsInit.h"
#include "ads/dataPolicy.h"
#include "platform/ads.h"

void AdsInit::start() {
    if (!dataPolicy::wasInit) {
        ads().setConsent(false);
        ads().initialize();
        dataPolicy::wasInit = true;
    }
    ShowBanner();
}

void AdsInit::ShowBanner() { ads().showBanner(sj::AdPackage::BannerPosition::Top, sj::AdPackage::BannerType::Smart); }

SJ_REGISTER(AdsInit)
