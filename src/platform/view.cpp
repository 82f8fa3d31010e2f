// The view's arithmetic: the main camera is looked up once per conversion, and the pixels-per-unit
// formula (screen height over the camera's visible height) is written once, in eye().
#include "platform/view.h"
#include <algorithm>
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/world.h"

namespace sj {

SceneObject* View::mainCamera() const {
    for (SceneObject* o : engine_.world().objects()) if (o->camera() && o->activeInHierarchy()) return o;
    return nullptr;
}

View::Eye View::eye() const {
    SceneObject* cam = mainCamera();
    float size = cam ? cam->camera()->size : defaultCameraSize;
    return {cam ? cam->position().xy() : Vec2{}, screen_.y / (2 * size)};
}

float View::pixelsPerUnit() const { return eye().unit; }

Vec2 View::screenToWorld(Vec2 px) const {
    Eye e = eye();
    return {e.centre.x + (px.x - screen_.x / 2) / e.unit, e.centre.y - (px.y - screen_.y / 2) / e.unit};
}

Vec2 View::worldToScreen(Vec2 w) const {
    Eye e = eye();
    return {screen_.x / 2 + (w.x - e.centre.x) * e.unit, screen_.y / 2 - (w.y - e.centre.y) * e.unit};
}

float View::canvasScale() const { return std::min(screen_.x / referenceWidth, screen_.y / referenceHeight); }

} // namespace sj
