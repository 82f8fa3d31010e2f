// The bar fills one step per routine run; the full bar opens the album.
#include "shell/LoadingBar.h"
#include "common/names.h"

void LoadingBar::start() {
    bar->controlOrThrow().setFill(0.0f);
    startRoutine(fillStep());
}

sj::Routine LoadingBar::fillStep() {
    co_await waitSeconds(stepSeconds);
    sj::Control& control = bar->controlOrThrow();
    control.setFill(control.fill() + step);
    if (control.fill() >= 1.0f) loadScene(scenes::album);
    else startRoutine(fillStep());
}

void LoadingBar::reflect(sj::ClassBuilder<LoadingBar>& reg) { reg.field("bar", &LoadingBar::bar); }

SJ_REGISTER(LoadingBar)
