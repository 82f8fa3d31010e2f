// The privacy panel's start decision: shown on the first start of a run while the player has not
// asked to stop seeing it, hidden at once otherwise.
#pragma once
#include "platform/registry.h"

class PrivacyPanel : public sj::Component {
public:
    void start() override;
    static void reflect(sj::ClassBuilder<PrivacyPanel>& reg) { reg.field("panel", &PrivacyPanel::panel); }

    sj::ObjRef panel;   // the panel it shows or hides; it lives apart so other screens can show it on request
};
