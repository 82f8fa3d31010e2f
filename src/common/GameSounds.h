// The sound-effect holder of a scene: the audio sources the game plays by their part, reached through current(),
// and the scene's list of sources muted at its start when the player has switched effects off; the praise speaks
// the player's language.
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

    sj::ObjRef finished, piecePlaced, praise, ballKnock, starPiece;
    sj::ObjRef piecePicked, wrongDrop;   // the answers to every try: a finger takes a piece, a piece misses its place
    std::vector<sj::ObjRef> mutedWhenOff;   // the scene's sources that the effects switch silences
    bool effectsOn = true;

private:
    void muteWhenSwitchedOff();
};
