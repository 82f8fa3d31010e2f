// The flying star-puzzle piece of the game scene: hidden, it takes the picture of the piece just drawn;
// when the star-puzzle star is tapped it grows and spins out of the star with a sound.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"

class FlyingStarPiece : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static FlyingStarPiece& current() { return currentOf<FlyingStarPiece>(instance, "FlyingStarPiece"); }
    static constexpr float flightScale = 2.0f, growSeconds = 1.5f, spinSeconds = 1.0f;

    void awake() override;
    void hide();
    void show();
    void takePiece(int piece);   // the picture of star-puzzle piece `piece`, still hidden
    void flyOut();               // out of the star-puzzle star: grow, spin, sound, then hidden again
    static void reflect(sj::ClassBuilder<FlyingStarPiece>& reg);

    std::vector<sj::SpriteRef> pieceImages;

private:
    sj::Sprite& ownSprite();
};
