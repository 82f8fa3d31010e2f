// Back clicks the first listed control that is shown and takes presses, as if it had been tapped.
#include "shell/BackKey.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"

void BackKey::update() {
    if (!engine().input().backPressed()) return;
    for (const sj::ObjRef& step : steps) {
        sj::SceneObject* control = step.get();
        sj::Control* c = control ? control->control() : nullptr;
        if (!c || !control->activeInHierarchy() || !c->enabled || !c->interactable) continue;
        engine().controls().invoke(c->onClick);
        return;
    }
}

SJ_REGISTER(BackKey)
