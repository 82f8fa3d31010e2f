// The intro screen's timer: the title stays up for three seconds, then the menu opens.
// Nothing else leads out of the intro, so a child always lands on the menu.
#pragma once
#include "platform/registry.h"

class introGo : public sj::Component {
public:
    void start() override;
    static void reflect(sj::ClassBuilder<introGo>& reg);

private:
    sj::Routine doMenu();
};
