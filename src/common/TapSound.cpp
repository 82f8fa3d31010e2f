// Playing a tap's sound from its beginning; a tap sound without a source, or whose object has no audio
// source, is silent and says so once when it starts.
#include "common/TapSound.h"
#include "platform/audio.h"
#include "platform/engine.h"

bool TapSound::playable() const { return sound && sound->audio(); }

void TapSound::start() {
    if (!playable()) log("Missing audio source for TapSound on " + object().name() + ": its taps are silent");
}

void TapSound::play() {
    if (playable()) engine().audio().play(*sound);
}

void TapSound::reflect(sj::ClassBuilder<TapSound>& reg) { reg.field("sound", &TapSound::sound); }

SJ_REGISTER(TapSound)
