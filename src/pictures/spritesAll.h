// The bank of picture previews the album reads: one sprite per picture number, set with the scene.
// The bank created last is the one reached through inst().
#pragma once
#include <vector>
#include "platform/registry.h"

class spritesAll : public sj::Component {
public:
    std::vector<sj::SpriteRef> podgladAll;

    void awake() override;
    static spritesAll& inst();   // throws sj::NullReference once the bank's object is gone
    static void reflect(sj::ClassBuilder<spritesAll>& reg);

private:
    static inline sj::ObjRef instanceObj;
};
