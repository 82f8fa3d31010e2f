// The fly-in: to the star-puzzle star's position, scale tween to 2 (then hidden again) and one full
// turn at the same time, with the puzelStar sound.
#include "pictures/puzelKontener.h"
#include "platform/engine.h"
#include "platform/tweens.h"
#include "shell/SoundManager.h"

// Hides only the sprite and leaves the object active. If several pieces awake, inst() reaches the
// last one.
void puzelKontener::awake() {
    instance = &object();
    spriteOff();
}

// Looks the sprite up afresh on each call and throws when there is none, so callers need no null
// check.
sj::Sprite& puzelKontener::ownSprite() {
    if (!object().sprite()) throw sj::NullReference("the flying piece " + object().name() + " has no sprite");
    return *object().sprite();
}

void puzelKontener::spriteOff() { ownSprite().enabled = false; }
void puzelKontener::spriteOn() { ownSprite().enabled = true; }

// Leaves the piece hidden whatever it was before, so a call during a flight cuts the flight's
// showing short.
void puzelKontener::changeSprite(int value) {
    spriteOn();
    ownSprite().image = elementOf(puzelSprites, value, "puzelSprites").image;
    spriteOff();
}

void puzelKontener::changePosition() {
    spriteOn();
    sj::SceneObject* found = findWithTag("starPuzel");
    if (!found) throw sj::NullReference("no active object tagged \"starPuzel\"");
    star = found;
    sj::Vec3 at = star->position();
    // Takes only x and y from the star; the piece's own depth becomes 0.
    object().setPosition({at.x, at.y, 0});
    // The callback runs 1.5 seconds later, so it goes through a reference and checks object and
    // sprite again instead of relying on this component.
    sj::ObjRef self = &object();
    auto hideWhenGrown = [self] {
        if (sj::SceneObject* o = self.get(); o && o->sprite()) o->sprite()->enabled = false;
    };
    // Hiding hangs on the longer tween: the turn ends after 1 second, the growth after 1.5.
    engine().tweens().scaleTo(object(), {flightScale, flightScale}, growSeconds,
                              {.ease = sj::Ease::InOutSine, .onComplete = hideWhenGrown});
    engine().tweens().rotateBy(object(), 360.0f, spinSeconds, {.ease = sj::Ease::InOutSine});
    SoundManager::inst().play(&SoundManager::puzelStar);
}

void puzelKontener::reflect(sj::ClassBuilder<puzelKontener>& reg) {
    reg.field("puzelSprites", &puzelKontener::puzelSprites);
    reg.handler("spriteOff", &puzelKontener::spriteOff).handler("spriteOn", &puzelKontener::spriteOn);
    reg.handler("changeSprite", &puzelKontener::changeSprite).handler("changePosition", &puzelKontener::changePosition);
}

SJ_REGISTER(puzelKontener)
