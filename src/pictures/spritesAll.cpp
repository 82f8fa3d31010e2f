// The bank of picture previews the album reads: one sprite per picture number, set with the scene.
// The bank created last is the one reached through inst().
#include "pictures/spritesAll.h"

void spritesAll::awake() { instanceObj = &object(); }

spritesAll& spritesAll::inst() {
    spritesAll* bank = instanceObj->get<spritesAll>();
    if (!bank) throw sj::NullReference("spritesAll.instance has no preview bank");
    return *bank;
}

void spritesAll::reflect(sj::ClassBuilder<spritesAll>& reg) { reg.field("podgladAll", &spritesAll::podgladAll); }

SJ_REGISTER(spritesAll)
