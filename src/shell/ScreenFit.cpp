// Screen fit: wide screens (1.7 and more, tested in double precision), middle ones (1.5 and more, in
// single precision) and narrow ones.
#include "shell/ScreenFit.h"
#include "names.h"
#include "platform/engine.h"
#include "platform/view.h"

namespace {
bool wide(float a) { return static_cast<double>(a) >= 1.7; }
bool middle(float a) { return a >= 1.5f; }
} // namespace

float ScreenFit::gameCameraSize(float a) {
    if (wide(a)) return 4.0f;
    if (middle(a)) return 4.2f;
    return 5.0f;
}

void ScreenFit::start() {
    float a = engine().view().aspect();
    if (activeSceneName() == scenes::game) {
        sj::CameraPart* camera = object().camera();
        if (!camera) throw sj::NullReference("ScreenFit needs a camera on " + object().name());
        camera->size = gameCameraSize(a);
        return;
    }
    if (activeSceneName() == scenes::menu) fitMenu(a);
}

void ScreenFit::fitMenu(float a) {
    wideWalls->setActive(wide(a));
    narrowWalls->setActive(!wide(a) && !middle(a));
    middleWalls->setActive(!wide(a) && middle(a));
    if (!wide(a) && !middle(a)) log("4:3");
}

void ScreenFit::reflect(sj::ClassBuilder<ScreenFit>& reg) {
    reg.field("wideWalls", &ScreenFit::wideWalls).field("narrowWalls", &ScreenFit::narrowWalls)
        .field("middleWalls", &ScreenFit::middleWalls);
}

SJ_REGISTER(ScreenFit)
