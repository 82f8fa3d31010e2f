// The ad package interface the game calls, and the test package behind it: it logs each call, draws a
// labelled test banner and a closable test interstitial, and keeps the consent it is given in the store.
#pragma once
#include <functional>
#include <string>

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

class TestAds : public AdPackage {
public:
    static constexpr const char* consentKey = "testAdsConsent";   // 0 refused, 1 accepted
    static constexpr double fillDelay = 1.0;                       // seconds until an interstitial is ready
    TestAds(PrefStore& store, bool noFill);
    void setConsent(bool granted) override;
    void initialize() override;
    void showBanner(BannerPosition position, BannerType type) override;
    bool isInterstitialAvailable() override;
    void showInterstitial(std::function<void()> onClosed = {}) override;
    void hideBanner() override;

    void update(double now);                   // loads the next interstitial after a moment
    void closeInterstitial();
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
