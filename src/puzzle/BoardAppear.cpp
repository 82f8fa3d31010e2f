// The board's look easing in after a picture change: the board itself is there at once, and its shadow and
// pieces fade from clear to full over a moment, so the new picture arrives softly instead of as a hard cut.
#include <algorithm>
#include "platform/engine.h"
#include "puzzle/Board.h"

void Board::easeIn() {
    appearFor_ = 0;
    showOpacity(0);
}

void Board::stepAppear() {
    if (appearFor_ < 0) return;
    appearFor_ += engine().deltaTime();
    float opacity = std::min(1.0f, appearFor_ / appearSeconds);
    showOpacity(opacity);
    if (opacity >= 1) appearFor_ = -1;
}

// The board's own drawings, the outlines of the targets aside (their pulses keep their own opacity).
void Board::showOpacity(float opacity) {
    for (sj::SceneObject* child : object().children())
        if (sj::Sprite* s = child->sprite(); s && std::find(targets_.begin(), targets_.end(), sj::ObjRef(child)) == targets_.end())
            s->color.a = opacity;
}
