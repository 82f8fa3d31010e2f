// The loading screen's bar: twenty steps of a twentieth every 0.2 s, then the album opens.
// The bar's control clamps the last, slightly-too-big sum to exactly full.
#pragma once
#include "platform/registry.h"

class loading : public sj::Component {
public:
    sj::ObjRef loadBar;

    void start() override;
    static void reflect(sj::ClassBuilder<loading>& reg);

private:
    sj::Routine wait();
};
