// How the board answers a try that did not fit: the friendly "not there" sound and a short sideways wiggle of
// the piece where it lies, after which it rests exactly where it was let go.
#include <cmath>
#include <numbers>
#include "platform/engine.h"
#include "puzzle/Board.h"
#include "common/GameSounds.h"

void Board::answerWrongDrop(sj::SceneObject& piece) {
    GameSounds::current().play(&GameSounds::wrongDrop);
    wiggle_ = {&piece, piece.position().xy(), 0};
}

// Three shakes that shrink to nothing; the last frame puts the piece back on its resting spot.
void Board::stepWiggle() {
    if (!wiggle_.piece) return;
    sj::SceneObject& piece = *wiggle_.piece;
    wiggle_.elapsed += engine().deltaTime();
    float z = piece.position().z;
    if (wiggle_.elapsed >= wiggleSeconds) {
        piece.setPosition({wiggle_.rest.x, wiggle_.rest.y, z});
        wiggle_ = {};
        return;
    }
    float share = wiggle_.elapsed / wiggleSeconds;
    float offset = wiggleReach * (1 - share) * std::sin(2 * std::numbers::pi_v<float> * 3 * share);
    piece.setPosition({wiggle_.rest.x + offset, wiggle_.rest.y, z});
}
