// The options screen's switches: music on/off (at once), sound effects on/off (from the next scene start),
// the tune swap and automatic mode, each kept in the store.
#pragma once
#include <string>
#include "platform/registry.h"

class OptionsScreen : public sj::Component {
public:
    void start() override;
    void switchMusic();
    void switchSounds();
    void swapTune();
    void automaticChanged();
    static void reflect(sj::ClassBuilder<OptionsScreen>& reg);

    sj::ObjRef musicOffMark, soundsOffMark;   // crossed-out marks over the switches while off
    sj::ObjRef automaticToggle;
    std::string firstTune, secondTune;

private:
    sj::ObjRef music_;
    bool musicOn_ = false;
    bool soundsOn_ = false;
};
