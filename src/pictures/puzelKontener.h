// The flying star-puzzle piece of the game scene: hidden, it takes the picture of the piece just drawn;
// when the star-puzzle star is tapped it grows and spins out of the star with a sound.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "puzzle/instanceRef.h"

class puzelKontener : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static puzelKontener& inst() { return instanceOf<puzelKontener>(instance, "puzelKontener"); }
    static constexpr float flightScale = 2.0f, growSeconds = 1.5f, spinSeconds = 1.0f;

    void awake() override;
    void spriteOff();
    void spriteOn();
    void changeSprite(int value);
    void changePosition();
    static void reflect(sj::ClassBuilder<puzelKontener>& reg);

    std::vector<sj::SpriteRef> puzelSprites;

private:
    sj::Sprite& ownSprite();
    sj::ObjRef star;
};
