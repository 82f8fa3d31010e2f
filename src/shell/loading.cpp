// The loading screen's bar: twenty steps of a twentieth every 0.2 s, then the album opens.
// The bar's control clamps the last, slightly-too-big sum to exactly full.
#include "shell/loading.h"

void loading::start() {
    loadBar->control()->setFill(0.0f);
    startRoutine(wait());
}

sj::Routine loading::wait() {
    co_await waitSeconds(0.2);
    sj::Control& bar = *loadBar->control();
    bar.setFill(bar.fill() + 0.05f);
    if (bar.fill() >= 1.0f) loadScene("album");
    else startRoutine(wait());
}

void loading::reflect(sj::ClassBuilder<loading>& reg) { reg.field("loadBar", &loading::loadBar); }

SJ_REGISTER(loading)
