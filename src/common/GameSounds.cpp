// Sound effects: registration, the praise in the language the texts are shown in, the muting of the sources a scene
// lists, and playing a source.
#include "common/GameSounds.h"
#include <algorithm>
#include "common/names.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/store.h"

void GameSounds::awake() { instance = &object(); }

void GameSounds::start() {
    if (praise) engine().audio().setClip(*praise, praiseClip({engine().texts().language()}));
    effectsOn = !prefs().has(keys::soundsOff);
    muteWhenSwitchedOff();
}

std::string GameSounds::praiseClip(const std::vector<std::string>& preferred) {
    for (const std::string& language : preferred)
        if (std::find(std::begin(clips::praiseLanguages), std::end(clips::praiseLanguages), language) != std::end(clips::praiseLanguages)) return clips::praise(language);
    return clips::praise(clips::praiseLanguages[0]);
}

// The switch takes effect at the next start of a scene, on the sources that scene lists as muted with it.
void GameSounds::muteWhenSwitchedOff() {
    if (effectsOn) return;
    for (sj::ObjRef& source : mutedWhenOff) {
        if (source && source->audio()) engine().audio().setMute(*source, true);
        else log("Missing audio source in the muted list of GameSounds on " + object().name() + ": it is skipped");
    }
}

void GameSounds::play(sj::ObjRef GameSounds::*source) { engine().audio().play(*(this->*source)); }

void GameSounds::reflect(sj::ClassBuilder<GameSounds>& reg) {
    reg.field("finished", &GameSounds::finished).field("piecePlaced", &GameSounds::piecePlaced)
        .field("praise", &GameSounds::praise).field("ballKnock", &GameSounds::ballKnock)
        .field("starPiece", &GameSounds::starPiece).field("piecePicked", &GameSounds::piecePicked)
        .field("wrongDrop", &GameSounds::wrongDrop).field("mutedWhenOff", &GameSounds::mutedWhenOff);
}

SJ_REGISTER(GameSounds)
