// The intro screen's timer: the title stays up for three seconds, then the menu opens.
// Nothing else leads out of the intro, so a child always lands on the menu.
#include "shell/introGo.h"

void introGo::start() { startRoutine("doMenu"); }

sj::Routine introGo::doMenu() {
    co_await waitSeconds(3.0);
    loadScene("menu");
}

void introGo::reflect(sj::ClassBuilder<introGo>& reg) { reg.routine("doMenu", &introGo::doMenu); }

SJ_REGISTER(introGo)
