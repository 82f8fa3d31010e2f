// The goodnight screen: the music that came along from the game turned down while it shows, its one control
// asking the grown-ups' gate, and passing it starts a new session.
#include "shell/GoodnightScreen.h"
#include "common/Bedtime.h"
#include "common/names.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "shell/ParentGate.h"

void GoodnightScreen::start() {
    sj::SceneObject* music = find(objects::music);
    if (!music || !music->audio()) return;   // started here directly: no music came along
    music_ = music;
    usualVolume_ = music->audio()->volume;
    engine().audio().setVolume(*music, usualVolume_ * musicVolume);
}

void GoodnightScreen::onDestroy() {
    if (sj::SceneObject* music = music_.get()) engine().audio().setVolume(*music, usualVolume_);
}

void GoodnightScreen::askToGoOn() {
    ParentGate::current().ask({}, ParentGate::Destination::bedtime, [&game = engine()] {
        bedtime::goOn(game);
        game.world().loadScene(scenes::menu);
    });
}

void GoodnightScreen::reflect(sj::ClassBuilder<GoodnightScreen>& reg) {
    reg.field("musicVolume", &GoodnightScreen::musicVolume).handler("askToGoOn", &GoodnightScreen::askToGoOn);
}

SJ_REGISTER(GoodnightScreen)
