// The sound-effect holder of a scene: the audio sources of every effect, reached through current(),
// muted at scene start when the player has switched effects off; the praise speaks the player's language.
#pragma once
#include <string>
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"

class GameSounds : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static GameSounds& current() { return currentOf<GameSounds>(instance, "GameSounds"); }

    void awake() override;
    void start() override;
    // Plays one of the sources below from its beginning: `GameSounds::current().play(&GameSounds::piecePlaced)`.
    void play(sj::ObjRef GameSounds::*source);
    static void reflect(sj::ClassBuilder<GameSounds>& reg);
    // The praise clip for the first of the player's languages that has one, else the first praise language's.
    static std::string praiseClip(const std::vector<std::string>& preferred);

    sj::ObjRef finished, piecePlaced, melody, praise, starHit, cat, dog, monkey, sheep, crow, ballKnock, starPiece;
    bool effectsOn = true;

private:
    void muteWhenSwitchedOff();
    void mute(sj::ObjRef GameSounds::*source);
};
