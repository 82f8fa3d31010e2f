// The music switch applied by the music object itself when it first appears: silent while the player
// has switched music off, audible otherwise.
#include "shell/muzykaIntro.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/store.h"

void muzykaIntro::start() { engine().audio().setMute(object(), prefs().has("muzykaOnOffPuzzle")); }

SJ_REGISTER(muzykaIntro)
