// The goodnight screen: its one control asks the grown-ups' gate, and passing it starts a new session.
#include "shell/GoodnightScreen.h"
#include "common/Bedtime.h"
#include "common/names.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "shell/ParentGate.h"

void GoodnightScreen::askToGoOn() {
    ParentGate::current().ask({}, ParentGate::Destination::bedtime, [&game = engine()] {
        bedtime::goOn(game);
        game.world().loadScene(scenes::menu);
    });
}

void GoodnightScreen::reflect(sj::ClassBuilder<GoodnightScreen>& reg) { reg.handler("askToGoOn", &GoodnightScreen::askToGoOn); }

SJ_REGISTER(GoodnightScreen)
