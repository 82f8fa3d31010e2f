// The ad package interface the game calls, the overlay interface the engine's frame, drawing and scripted
// player use, and the test package behind both: it logs each call, shows a labelled test banner and a
// closable test interstitial, and keeps the consent it is given in the store.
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

// Where the ad layer draws and takes presses: screen pixels, y down.
using AdArea = ScreenRect;

// The ad package's own layer over the game: its banner strip and full-screen page, which take presses
// before the game does. The engine's frame, the renderer and the scripted player reach the package here.
class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    virtual void update(double now) = 0;                 // the frame: time passes for the package
    virtual bool bannerVisible() const = 0;
    virtual bool interstitialShowing() const = 0;         // while up, no press reaches the game beneath
    // A press while the full-screen page is up: on its close control it closes the page; anywhere else it
    // does nothing (the page links nowhere).
    virtual void pressAt(Vec2 pixels, Vec2 screen, float canvasScale) = 0;
    virtual AdArea bannerArea(Vec2 screen, float canvasScale) const = 0;
    virtual AdArea closeArea(Vec2 screen, float canvasScale) const = 0;   // the page's close control
};

class TestAds : public AdPackage, public AdOverlay {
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

    void update(double now) override;          // loads the next interstitial after a moment
    std::optional<double> secondsToReady() const;   // until the loading interstitial is ready; none: nothing loads
    bool bannerVisible() const override { return bannerVisible_; }
    bool interstitialShowing() const override { return showing_; }
    void pressAt(Vec2 pixels, Vec2 screen, float canvasScale) override;
    AdArea bannerArea(Vec2 screen, float canvasScale) const override;   // the full top edge
    AdArea closeArea(Vec2 screen, float canvasScale) const override;    // a big square, top right

    void closeInterstitial();
    int initializeCount() const { return initializeCount_; }
    int bannerShows() const { return bannerShows_; }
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
