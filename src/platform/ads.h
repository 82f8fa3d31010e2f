// The ad package interface the game calls, and the test package behind it: it logs each call, draws a
// labelled test banner and a closable test interstitial, and keeps the consent it is given in the store.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include "platform/math.h"

namespace sj {

class PrefStore;

class AdPackage {
public:
    enum class BannerPosition { Top, Bottom };
    enum class BannerType { Standard, Smart, Adaptive };
    virtual ~AdPackage() = default;
    virtual void setConsent(bool granted) = 0;
    virtual void initialize() = 0;
    virtual void showBanner(BannerPosition position, BannerType type) = 0;
    virtual bool isInterstitialAvailable() = 0;
    virtual void showInterstitial(std::function<void()> onClosed = {}) = 0;
    virtual void hideBanner() = 0;
};

// A rectangle in screen pixels, y down.
struct AdArea {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class TestAds : public AdPackage {
public:
    static constexpr const char* consentKey = "testAdsConsent";   // 0 refused, 1 accepted
    static constexpr double fillDelay = 1.0;                       // seconds until an interstitial is ready
    static constexpr float bannerHeight = 60;                      // canvas units, full screen width
    static constexpr float closeSize = 120;                        // canvas units: big enough for a small finger
    static constexpr float closeMargin = 20;
    TestAds(PrefStore& store, bool noFill);
    void setConsent(bool granted) override;
    void initialize() override;
    void showBanner(BannerPosition position, BannerType type) override;
    bool isInterstitialAvailable() override;
    void showInterstitial(std::function<void()> onClosed = {}) override;
    void hideBanner() override;

    void update(double now);                   // loads the next interstitial after a moment
    std::optional<double> secondsToReady() const;   // until the loading interstitial is ready; none: nothing loads
    // A press while the test page is up: on its close control it closes the page; anywhere else it does
    // nothing (the page links nowhere). Either way the press never reaches the game beneath.
    void pressAt(Vec2 pixels, Vec2 screen, float canvasScale);
    void closeInterstitial();
    static AdArea bannerArea(Vec2 screen, float canvasScale);
    static AdArea closeArea(Vec2 screen, float canvasScale);   // the page's close control, top right
    bool initialized() const { return initialized_; }
    int initializeCount() const { return initializeCount_; }
    bool bannerVisible() const { return bannerVisible_; }
    int bannerShows() const { return bannerShows_; }
    bool interstitialShowing() const { return showing_; }
    int interstitialsShown() const { return shown_; }

private:
    PrefStore& store_;
    bool noFill_;
    bool initialized_ = false;
    int initializeCount_ = 0;
    bool bannerVisible_ = false;
    int bannerShows_ = 0;
    bool ready_ = false;
    double readyAt_ = -1;
    double now_ = 0;
    bool showing_ = false;
    int shown_ = 0;
    std::function<void()> onClosed_;
};

} // namespace sj
