// The intro's one routine: wait out the title, then the menu.
#include "shell/IntroTimer.h"
#include "common/names.h"

void IntroTimer::start() { startRoutine("openMenu"); }

sj::Routine IntroTimer::openMenu() {
    co_await waitSeconds(titleSeconds);
    loadScene(scenes::menu);
}

void IntroTimer::reflect(sj::ClassBuilder<IntroTimer>& reg) { reg.routine("openMenu", &IntroTimer::openMenu); }

SJ_REGISTER(IntroTimer)
