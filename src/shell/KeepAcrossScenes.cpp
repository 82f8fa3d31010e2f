// The first object of its kind stays for the whole run; any later one goes in its creation step.
#include "shell/KeepAcrossScenes.h"
#include "platform/engine.h"
#include "platform/world.h"

void KeepAcrossScenes::awake() {
    engine().world().markPersistent(object());
    if (engine().world().countActive(typeName()) >= 2) destroy(object());
}

SJ_REGISTER(KeepAcrossScenes)
