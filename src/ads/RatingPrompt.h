// The rating prompt: counts its own starts across runs and on every 25th opens the rating panel, unless
// the player rated the app already or asked not to be asked again, or another panel is up at that start.
#pragma once
#include <string>
#include "platform/registry.h"

class RatingPrompt : public sj::Component {
public:
    static constexpr int startsBetweenPrompts = 25;
    static constexpr const char* defaultStoreUrl = "https://play.google.com/store/apps/details?id=com.starryjigsaw.game";

    void start() override;
    void update() override;
    void rateNow();
    void notNow();
    void dontAskChanged();
    std::string storeUrl() const;   // the run's address when it was given one, else the default
    static void reflect(sj::ClassBuilder<RatingPrompt>& reg);

private:
    void countStart();

    int starts_ = 0;
    bool rated_ = false;
    bool due_ = false;             // this start is one that asks, once the other panels have decided
    sj::ObjRef panel;
    sj::ObjRef dontAskToggle;
    sj::ObjRef panelFirst;         // a panel that, when up at this start, keeps the prompt closed (privacy)
};
