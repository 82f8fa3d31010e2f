// Mutes or unmutes its own object's music as the stored switch says.
#include "shell/MusicSwitch.h"
#include "common/names.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/store.h"

void MusicSwitch::start() { engine().audio().setMute(object(), prefs().has(keys::musicOff)); }

SJ_REGISTER(MusicSwitch)
