// The loading screen's bar: twenty steps of a twentieth every 0.2 s, then the album opens.
// The bar's control clamps the last, slightly-too-big sum to exactly full.
#pragma once
#include "platform/registry.h"

class LoadingBar : public sj::Component {
public:
    static constexpr double stepSeconds = 0.2;
    static constexpr float step = 0.05f;
    sj::ObjRef bar;

    void start() override;
    static void reflect(sj::ClassBuilder<LoadingBar>& reg);

private:
    sj::Routine fillStep();
};
