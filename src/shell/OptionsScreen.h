// The options screen's switches: music on/off (at once), sound effects on/off (from the next scene start),
// the tune swap, automatic mode, easy touch (a tap picks a piece up, a tap puts it down), one-switch play
// and calm motion, each stored.
#pragma once
#include <string>
#include <string_view>
#include "platform/registry.h"

class OptionsScreen : public sj::Component {
public:
    void start() override;
    void switchMusic();
    void switchSounds();
    void swapTune();
    void automaticChanged();
    void easyTouchChanged();
    void switchPlayChanged();
    void calmMotionChanged();
    static void reflect(sj::ClassBuilder<OptionsScreen>& reg);

    sj::ObjRef musicOffMark, soundsOffMark;   // crossed-out marks over the switches while off
    sj::ObjRef musicOnMark, soundsOnMark;     // ticks on the switches while on
    sj::ObjRef automaticToggle;
    sj::ObjRef easyTouchToggle;
    sj::ObjRef switchPlayToggle, calmMotionToggle;
    std::string firstTune, secondTune;

private:
    void storeSwitch(std::string_view key, const sj::ObjRef& toggle);
    static void showSwitch(const sj::ObjRef& offMark, const sj::ObjRef& onMark, bool on);
    sj::ObjRef music_;
    bool musicOn_ = false;
    bool soundsOn_ = false;
};
