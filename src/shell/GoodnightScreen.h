// The goodnight screen at bedtime: nothing for a child to press; a grown-up who passes the gate lets the
// child play on, which starts a new session in the menu.
#pragma once
#include "platform/registry.h"

class GoodnightScreen : public sj::Component {
public:
    void askToGoOn();
    static void reflect(sj::ClassBuilder<GoodnightScreen>& reg);
};
