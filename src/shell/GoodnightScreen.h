// The goodnight screen at bedtime: the music plays on softly, nothing is there for a child to press; a grown-up
// who passes the gate lets the child play on, which starts a new session in the menu.
#pragma once
#include "platform/ref.h"
#include "platform/registry.h"

class GoodnightScreen : public sj::Component {
public:
    float musicVolume = 0.35f;   // the share of its usual loudness the music keeps here

    void start() override;
    void onDestroy() override;
    void askToGoOn();
    static void reflect(sj::ClassBuilder<GoodnightScreen>& reg);

private:
    sj::ObjRef music_;
    float usualVolume_ = 1;
};
