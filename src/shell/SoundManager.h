// The sound-effect holder of a scene: the audio sources of every effect, reachable through `instance`,
// muted at scene start when the player has switched effects off.
#pragma once
#include "platform/registry.h"
#include "puzzle/instanceRef.h"

class SoundManager : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static SoundManager& inst() { return instanceOf<SoundManager>(instance, "SoundManager"); }
    static constexpr const char* soundsOffKey = "soundsOffPuzzle";

    void awake() override;
    void start() override;
    void checkSounds();
    // Plays one of the sources below from its beginning: `SoundManager::inst().play(&SoundManager::oneOK)`.
    void play(sj::ObjRef SoundManager::*source);
    static void reflect(sj::ClassBuilder<SoundManager>& reg);

    sj::ObjRef endAll, oneOK, melody2, brawo, starHit, cat, dog, monkey, sheep, crow, ball, puzelStar;
    bool soundsOnOff = true;

private:
    void mute(sj::ObjRef SoundManager::*source);
};
