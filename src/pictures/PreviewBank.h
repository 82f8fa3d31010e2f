// The bank of picture previews the album reads: one sprite per picture number, set with the scene.
// The bank created last is the current one.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"

class PreviewBank : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static PreviewBank& current() { return currentOf<PreviewBank>(instance, "PreviewBank"); }

    void awake() override { instance = &object(); }
    static void reflect(sj::ClassBuilder<PreviewBank>& reg) { reg.field("previews", &PreviewBank::previews); }

    std::vector<sj::SpriteRef> previews;
};
