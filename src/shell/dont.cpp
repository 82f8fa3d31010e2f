// Keeps the music object alive across scene loads and the only one of its kind: a copy that a later
// scene brings along removes itself at once, so the tune that is playing goes on uninterrupted.
#include "shell/dont.h"
#include "platform/engine.h"

void dont::awake() {
    engine().markPersistent(object());
    if (engine().countActive("dont") >= 2) destroy(object());
}

SJ_REGISTER(dont)
