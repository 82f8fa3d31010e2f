// The bedtime setting in the options: its button shows the stored limit and, behind the grown-ups' gate,
// opens the choice of off, 3, 5, 10 or 20 pictures per session; a choice is stored at once.
#pragma once
#include <string>
#include "platform/registry.h"

class BedtimeSetting : public sj::Component {
public:
    void start() override;
    void askToChange();       // the button: the gate first
    void choose(int pictures);   // a choice of the panel: 0 for off
    void closeChoices();
    static void reflect(sj::ClassBuilder<BedtimeSetting>& reg);

    sj::ObjRef button;        // shows the setting in its text
    sj::ObjRef choices;       // the panel of choices, up only after the gate
    std::string offText, limitText;   // the button's text: off, and a limit with "{n}" for the pictures

private:
    void showSetting();
};
