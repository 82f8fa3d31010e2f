// The view's arithmetic: the main camera is looked up once per conversion, and the pixels-per-unit
// formula (screen height over the camera's visible height) is written once, in cameraView().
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

CameraView View::cameraView() const {
    SceneObject* cam = mainCamera();
    float size = cam ? cam->camera()->size : defaultCameraSize;
    return {screen_, cam ? cam->position().xy() : Vec2{}, screen_.y / (2 * size)};
}

Vec2 CameraView::toWorld(Vec2 px) const { return {centre.x + (px.x - screen.x / 2) / unit, centre.y - (px.y - screen.y / 2) / unit}; }
Vec2 CameraView::toScreen(Vec2 w) const { return {screen.x / 2 + (w.x - centre.x) * unit, screen.y / 2 - (w.y - centre.y) * unit}; }

float View::pixelsPerUnit() const { return cameraView().unit; }
Vec2 View::screenToWorld(Vec2 px) const { return cameraView().toWorld(px); }
Vec2 View::worldToScreen(Vec2 w) const { return cameraView().toScreen(w); }

float View::canvasScale() const { return std::min(screen_.x / referenceWidth, screen_.y / referenceHeight); }

} // namespace sj
