// What a board asks of the screen that holds it: the buttons' state around play, the animal lottery after a
// finish and the next picture. The picture browser answers; the board knows only this.
#pragma once
#include "common/Current.h"

class BoardHost {
public:
    static inline sj::ObjRef instance;   // the object of the host the game scene made last
    static BoardHost& current() { return currentOf<BoardHost>(instance, "BoardHost"); }

    // While a piece is held: every button off, or in automatic mode only the two that leave the scene.
    virtual void disableAllButtons() = 0;
    virtual void enableAllButtons() = 0;
    virtual void disableExitButtons() = 0;
    virtual void enableExitButtons() = 0;
    // Automatic mode: the picture-changing buttons look disabled.
    virtual void lockPictureButtons() = 0;
    virtual void unlockPictureButtons() = 0;
    virtual void drawAnimal() = 0;       // after a finish: one of the animals comes out, about one time in five
    virtual void randomPicture() = 0;    // the automatic advance
    virtual void inviteNext() = 0;       // a while after a finish without automatic mode: the way on shows itself

protected:
    ~BoardHost() = default;
};
