// The way back to the privacy note once it no longer shows by itself: a control that opens the panel with
// its "do not show again" switch set as stored, so the player can read the note and change the switch.
#pragma once
#include "platform/registry.h"

class PrivacyReopen : public sj::Component {
public:
    void open();
    static void reflect(sj::ClassBuilder<PrivacyReopen>& reg) {
        reg.field("panel", &PrivacyReopen::panel).field("dontShowToggle", &PrivacyReopen::dontShowToggle)
            .handler("open", &PrivacyReopen::open);
    }

    sj::ObjRef panel;            // the privacy panel, hidden until asked for
    sj::ObjRef dontShowToggle;   // its "do not show again" switch
};
