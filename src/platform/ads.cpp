// The test ad package: no network, no identifiers. It answers like a real package would (an interstitial
// becomes ready a moment after initialising and after each one is closed) so both ad paths can be played.
#include "platform/ads.h"
#include <algorithm>
#include <utility>
#include "platform/log.h"
#include "platform/store.h"

namespace sj {

// Simulates an ad package with a few flags and a clock that update moves forward. initialize and
// closeInterstitial set readyAt_, update turns ready_ on once that time comes, and
// showInterstitial trades ready_ for showing_ until a press on the close control ends the page.
// With noFill_ set, ready_ stays off.
TestAds::TestAds(PrefStore& store, bool noFill) : store_(store), noFill_(noFill) {}

void TestAds::setConsent(bool granted) {
    logLine(std::string("ads: setConsent ") + (granted ? "accepted" : "refused"));
    store_.setInt(consentKey, granted ? 1 : 0);
}

void TestAds::initialize() {
    logLine(std::string("ads: initialize") + (noFill_ ? " (no fill: no interstitial will be ready)" : ""));
    initialized_ = true;
    ++initializeCount_;
    // Counts from the last update's time: at 3.0 the interstitial is due at 4.0.
    readyAt_ = now_ + fillDelay;
}

void TestAds::showBanner(BannerPosition position, BannerType type) {
    logLine(std::string("ads: showBanner ") + (position == BannerPosition::Top ? "top" : "bottom") + " " +
            (type == BannerType::Smart ? "smart" : type == BannerType::Adaptive ? "adaptive" : "standard"));
    bannerVisible_ = true;
    ++bannerShows_;
}

bool TestAds::isInterstitialAvailable() {
    bool available = initialized_ && ready_;
    logLine(std::string("ads: isInterstitialAvailable ") + (available ? "yes" : "no"));
    return available;
}

void TestAds::showInterstitial(std::function<void()> onClosed) {
    logLine("ads: showInterstitial");
    // When nothing is ready, onClosed is dropped without being called.
    if (!ready_) return;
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
    // secondsToReady repeats these conditions, so a change here belongs there too.
    if (noFill_ || !initialized_ || ready_ || showing_ || readyAt_ < 0 || now < readyAt_) return;
    ready_ = true;
    logLine("ads: interstitial ready");
}

std::optional<double> TestAds::secondsToReady() const {
    if (noFill_ || !initialized_ || ready_ || showing_ || readyAt_ < 0) return std::nullopt;
    // Clamped because the due time may have passed before update has turned ready_ on.
    return std::max(0.0, readyAt_ - now_);
}

void TestAds::pressAt(Vec2 pixels, Vec2 screen, float canvasScale) {
    if (!showing_) return;
    if (closeArea(screen, canvasScale).contains(pixels)) closeInterstitial();
    else logLine("ads: press on the test page outside its close control");
}

void TestAds::closeInterstitial() {
    if (!showing_) return;
    logLine("ads: interstitial closed");
    showing_ = false;
    readyAt_ = now_ + fillDelay;
    // showing_ is cleared and onClosed_ emptied before the call, so the callback runs once and
    // sees the page already closed.
    if (auto done = std::exchange(onClosed_, {})) done();
}

AdArea TestAds::bannerArea(Vec2 screen, float canvasScale) const { return {0, 0, screen.x, bannerHeight * canvasScale}; }

AdArea TestAds::closeArea(Vec2 screen, float canvasScale) const {
    float side = closeSize * canvasScale, margin = closeMargin * canvasScale;
    // On a screen 1280 wide at scale 1, x is 1280 - 120 - 20 = 1140.
    return {screen.x - side - margin, margin, side, side};
}

} // namespace sj
