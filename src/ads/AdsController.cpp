// The interstitial schedule: counts its own starts across runs and, on counts 1, 3, 6, 9, ..., shows a
// full-screen ad three seconds later if one is ready. Leaving the scene within the wait cancels it.
#include "ads/AdsController.h"
#include <string>
#include "ads/startCount.h"
#include "platform/ads.h"
#include "platform/store.h"

void AdsController::start() {
    int stored = storedStartCount(prefs(), countKey);
    nrAds = stored + 1;
    prefs().setInt(countKey, stored + 1);
    int count = prefs().getInt(countKey);
    if (count % 3 == 0 || count == 1) startRoutine(WaitForAds());
}

sj::Routine AdsController::WaitForAds() {
    log("nrAds " + std::to_string(nrAds));
    co_await waitSeconds(waitBeforeAd);
    if (ads().isInterstitialAvailable()) ads().showInterstitial();
}

SJ_REGISTER(AdsController)
