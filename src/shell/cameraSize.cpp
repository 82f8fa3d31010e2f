// Screen fit: wide screens (1.7 and more, tested in double precision), middle ones (1.5 and more, in
// single precision) and narrow ones.
#include "shell/cameraSize.h"
#include "platform/engine.h"

namespace {
bool wide(float a) { return static_cast<double>(a) >= 1.7; }
bool middle(float a) { return a >= 1.5f; }
} // namespace

// The wide test comes first because a wide screen passes the middle one too. 1280 x 720 is about
// 1.78 and gets 4.0, 3:2 is exactly 1.5 and gets 4.2, 4:3 is about 1.33 and gets 5.0.
float cameraSize::gameCameraSize(float a) {
    if (wide(a)) return 4.0f;
    if (middle(a)) return 4.2f;
    return 5.0f;
}

void cameraSize::start() {
    float a = engine().aspect();
    // Each scene needs only its own objects wired: "gra" never touches the colliders, "menu" never
    // touches the camera.
    if (activeSceneName() == "gra") {
        sj::CameraPart* camera = object().camera();
        if (!camera) throw sj::NullReference("cameraSize needs a camera on " + object().name());
        camera->size = gameCameraSize(a);
        return;
    }
    if (activeSceneName() == "menu") fitMenu(a);
}

// Each branch sets all three colliders, so exactly one is left on whatever the scene started with.
void cameraSize::fitMenu(float a) {
    if (wide(a)) {
        kolider1->setActive(true);
        kolider2->setActive(false);
        kolider3->setActive(false);
    } else if (middle(a)) {
        kolider1->setActive(false);
        kolider2->setActive(false);
        kolider3->setActive(true);
    } else {
        kolider1->setActive(false);
        kolider2->setActive(true);
        kolider3->setActive(false);
        log("4:3");
    }
}

void cameraSize::reflect(sj::ClassBuilder<cameraSize>& reg) {
    reg.field("kolider1", &cameraSize::kolider1).field("kolider2", &cameraSize::kolider2).field("kolider3", &cameraSize::kolider3);
}

SJ_REGISTER(cameraSize)
