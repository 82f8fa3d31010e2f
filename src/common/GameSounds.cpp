// Sound effects: registration, the praise in the language the texts are shown in, the mute rule of the game and menu
// scenes, and playing a source.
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

// The switch takes effect at the next start of the game or menu scene, on that scene's own effects.
void GameSounds::muteWhenSwitchedOff() {
    if (effectsOn) return;
    if (activeSceneName() == scenes::game)
        for (auto source : {&GameSounds::finished, &GameSounds::piecePlaced, &GameSounds::melody, &GameSounds::praise,
                            &GameSounds::starHit, &GameSounds::monkey, &GameSounds::cat, &GameSounds::sheep,
                            &GameSounds::dog, &GameSounds::crow, &GameSounds::starPiece})
            mute(source);
    if (activeSceneName() == scenes::menu) mute(&GameSounds::ballKnock);
}

void GameSounds::play(sj::ObjRef GameSounds::*source) { engine().audio().play(*(this->*source)); }

void GameSounds::mute(sj::ObjRef GameSounds::*source) { engine().audio().setMute(*(this->*source), true); }

void GameSounds::reflect(sj::ClassBuilder<GameSounds>& reg) {
    reg.field("finished", &GameSounds::finished).field("piecePlaced", &GameSounds::piecePlaced)
        .field("melody", &GameSounds::melody).field("praise", &GameSounds::praise).field("starHit", &GameSounds::starHit)
        .field("cat", &GameSounds::cat).field("dog", &GameSounds::dog).field("monkey", &GameSounds::monkey)
        .field("sheep", &GameSounds::sheep).field("crow", &GameSounds::crow).field("ballKnock", &GameSounds::ballKnock)
        .field("starPiece", &GameSounds::starPiece);
}

SJ_REGISTER(GameSounds)
