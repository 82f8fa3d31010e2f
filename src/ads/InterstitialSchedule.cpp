// The interstitial schedule: counts its own starts across runs and, on counts 1, 3, 6, 9, ..., shows a
// full-screen ad three seconds later if one is ready. Leaving the scene within the wait cancels it.
#include "ads/InterstitialSchedule.h"
#include "ads/StartCounter.h"
#include "common/names.h"
#include "platform/ads.h"
#include "platform/store.h"

void InterstitialSchedule::start() {
    int stored = storedStartCount(prefs(), keys::adStarts);
    startNumber_ = stored + 1;
    prefs().setInt(keys::adStarts, stored + 1);
    int count = prefs().getInt(keys::adStarts);
    if (count % 3 == 0 || count == 1) startRoutine(showAdAfterWait());
}

sj::Routine InterstitialSchedule::showAdAfterWait() {
    log("nrAds " + std::to_string(startNumber_));
    co_await waitSeconds(waitBeforeAd);
    if (ads().isInterstitialAvailable()) ads().showInterstitial();
}

SJ_REGISTER(InterstitialSchedule)
