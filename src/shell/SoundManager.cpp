// Sound effects: registration, the mute rule of the game and menu scenes, and playing a source.
#include "shell/SoundManager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/store.h"

// Makes this object reachable as the scene's sound holder, then silences its sources if the player
// has switched effects off. The instance is set in awake(), and inst() relies on it. start() must
// read the stored switch before checkSounds(), which picks the sources to mute by scene name.
// Nothing here unmutes a source again.
void SoundManager::awake() { instance = &object(); }

void SoundManager::start() {
    soundsOnOff = !prefs().has(soundsOffKey);
    checkSounds();
}

void SoundManager::checkSounds() {
    if (activeSceneName() == "gra" && !soundsOnOff) {
        // A source added to the class must be listed here too, or it stays audible in this scene.
        for (auto source : {&SoundManager::endAll, &SoundManager::oneOK, &SoundManager::melody2, &SoundManager::brawo,
                            &SoundManager::starHit, &SoundManager::monkey, &SoundManager::cat, &SoundManager::sheep,
                            &SoundManager::dog, &SoundManager::crow, &SoundManager::puzelStar})
            mute(source);
    }
    if (activeSceneName() == "menu" && !soundsOnOff) mute(&SoundManager::ball);
}

// The switch is not tested here: silence comes from the mute set at scene start.
void SoundManager::play(sj::ObjRef SoundManager::*source) { engine().audio().play(*(this->*source)); }

void SoundManager::mute(sj::ObjRef SoundManager::*source) { engine().audio().setMute(*(this->*source), true); }

void SoundManager::reflect(sj::ClassBuilder<SoundManager>& reg) {
    reg.field("endAll", &SoundManager::endAll).field("oneOK", &SoundManager::oneOK).field("melody2", &SoundManager::melody2)
        .field("brawo", &SoundManager::brawo).field("starHit", &SoundManager::starHit).field("cat", &SoundManager::cat)
        .field("dog", &SoundManager::dog).field("monkey", &SoundManager::monkey).field("sheep", &SoundManager::sheep)
        .field("crow", &SoundManager::crow).field("ball", &SoundManager::ball).field("puzelStar", &SoundManager::puzelStar);
}

SJ_REGISTER(SoundManager)
