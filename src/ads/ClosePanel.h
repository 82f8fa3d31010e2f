// A close control's handler: hides the panel it names. Used by panels whose own code never closes them,
// such as the privacy panel.
#pragma once
#include "platform/registry.h"

class ClosePanel : public sj::Component {
public:
    void close() { panel->setActive(false); }
    static void reflect(sj::ClassBuilder<ClosePanel>& reg) {
        reg.field("panel", &ClosePanel::panel).handler("close", &ClosePanel::close);
    }

private:
    sj::ObjRef panel;
};
