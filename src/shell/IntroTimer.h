// The intro screen's timer: the title stays up for three seconds, then the menu opens.
// Nothing else leads out of the intro, so a child always lands on the menu.
#pragma once
#include "platform/registry.h"

class IntroTimer : public sj::Component {
public:
    static constexpr double titleSeconds = 3.0;
    void start() override;
    static void reflect(sj::ClassBuilder<IntroTimer>& reg);

private:
    sj::Routine openMenu();
};
