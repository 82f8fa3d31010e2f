// The test ad package: no network, no identifiers. It answers like a real package would (an interstitial
// becomes ready a moment after initialising and after each one is closed) so both ad paths can be played.
#include "platform/ads.h"
#include <utility>
#include "platform/log.h"
#include "platform/store.h"

namespace sj {

TestAds::TestAds(PrefStore& store, bool noFill) : store_(store), noFill_(noFill) {}

void TestAds::setConsent(bool granted) {
    logLine(std::string("ads: setConsent ") + (granted ? "accepted" : "refused"));
    store_.setInt(consentKey, granted ? 1 : 0);
}

void TestAds::initialize() {
    logLine("ads: initialize");
    initialized_ = true;
    ++initializeCount_;
    readyAt_ = now_ + fillDelay;
}

void TestAds::showBanner(BannerPosition position, BannerType type) {
    logLine(std::string("ads: showBanner ") + (position == BannerPosition::Top ? "top" : "bottom") + " " +
            (type == BannerType::Smart ? "smart" : type == BannerType::Adaptive ? "adaptive" : "standard"));
    bannerVisible_ = true;
    ++bannerShows_;
}

bool TestAds::isInterstitialAvailable() {
    bool available = initialized_ && ready_ && !noFill_;
    logLine(std::string("ads: isInterstitialAvailable ") + (available ? "yes" : "no"));
    return available;
}

void TestAds::showInterstitial(std::function<void()> onClosed) {
    logLine("ads: showInterstitial");
    if (!ready_ || noFill_) return;
    ready_ = false;
    showing_ = true;
    ++shown_;
    onClosed_ = std::move(onClosed);
}

void TestAds::hideBanner() {
    logLine("ads: hideBanner");
    bannerVisible_ = false;
}

void TestAds::update(double now) {
    now_ = now;
    if (initialized_ && !ready_ && !showing_ && readyAt_ >= 0 && now >= readyAt_) ready_ = true;
}

void TestAds::closeInterstitial() {
    if (!showing_) return;
    logLine("ads: interstitial closed");
    showing_ = false;
    readyAt_ = now_ + fillDelay;
    if (auto done = std::exchange(onClosed_, {})) done();
}

} // namespace sj
