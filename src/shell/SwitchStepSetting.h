// The one-switch step in the options: its button shows the stored step in seconds and each press moves it
// on by half a second, from 1 s up to 4 s and round to 1 s again; a choice is stored at once.
#pragma once
#include <string>
#include "platform/registry.h"

class SwitchStepSetting : public sj::Component {
public:
    void start() override { showSetting(); }
    void next();   // the button
    static void reflect(sj::ClassBuilder<SwitchStepSetting>& reg);

    sj::ObjRef button;   // shows the step in its text
    std::string text;    // the button's text, with "{s}" for the seconds

private:
    void showSetting();
};
