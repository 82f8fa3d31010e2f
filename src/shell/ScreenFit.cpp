// Screen fit: wide screens (1.7 and more, tested in double precision), middle ones (1.5 and more, in
// single precision), narrow ones, and below 4:3 (portrait phones, tall windows) the width of a 4:3 screen.
#include "shell/ScreenFit.h"
#include "platform/engine.h"
#include "platform/view.h"

namespace {
constexpr float fourByThree = 4.0f / 3.0f;
bool wide(float a) { return static_cast<double>(a) >= 1.7; }
bool middle(float a) { return a >= 1.5f; }
} // namespace

float ScreenFit::gameCameraSize(float a) {
    if (wide(a)) return 4.0f;
    if (middle(a)) return 4.2f;
    return widthKept(5.0f, a);
}

float ScreenFit::widthKept(float size, float a) { return a < fourByThree ? size * fourByThree / a : size; }

void ScreenFit::awake() {
    sj::CameraPart* camera = object().camera();
    if (camera) sceneSize_ = camera->size;
    if (fitMode != keepWidthFit && fitMode != gameSizesFit) {
        log("Bad fit \"" + fitMode + "\" for ScreenFit on " + object().name() + " (\"" + std::string(keepWidthFit) +
            "\" or \"" + std::string(gameSizesFit) + "\"): keeping the scene's width");
        fitMode = keepWidthFit;
    }
    bool anyWalls = wideWalls || narrowWalls || middleWalls;
    hasWalls_ = wideWalls && narrowWalls && middleWalls;
    if (anyWalls && !hasWalls_)
        log("Missing wall set for ScreenFit on " + object().name() + " (it needs all three): the walls stay as they are");
}

void ScreenFit::start() { fit(); }

// Checked before the physics steps and again before the every-frame steps, so that in the first frame after a
// resize the held piece, the ball and every press already go by the new fit.
void ScreenFit::fixedUpdate() { refitIfResized(); }
void ScreenFit::update() { refitIfResized(); }

void ScreenFit::refitIfResized() {
    if (!(engine().view().screenSize() == fittedTo_)) fit();
}

void ScreenFit::fit() {
    fittedTo_ = engine().view().screenSize();
    float a = engine().view().aspect();
    if (hasWalls_) fitWalls(a);
    sj::CameraPart* camera = object().camera();
    if (!camera) throw sj::NullReference("ScreenFit needs a camera on " + object().name());
    camera->size = fitMode == gameSizesFit ? gameCameraSize(a) : widthKept(sceneSize_, a);
}

void ScreenFit::fitWalls(float a) {
    wideWalls->setActive(wide(a));
    narrowWalls->setActive(!wide(a) && !middle(a));
    middleWalls->setActive(!wide(a) && middle(a));
    if (!wide(a) && !middle(a)) log("4:3");
}

void ScreenFit::reflect(sj::ClassBuilder<ScreenFit>& reg) {
    reg.field("fit", &ScreenFit::fitMode).field("wideWalls", &ScreenFit::wideWalls)
        .field("narrowWalls", &ScreenFit::narrowWalls).field("middleWalls", &ScreenFit::middleWalls);
}

SJ_REGISTER(ScreenFit)
