// The view: the screen's size in pixels, the main camera, the one pixels-per-unit formula behind both
// conversions between screen pixels (y down) and world units (y up), and the interface canvas's scale.
#pragma once
#include "platform/math.h"

namespace sj {

class Engine;
class SceneObject;

// What the main camera shows: world units to screen pixels and back, worked out once (the renderer takes one
// for a whole frame instead of looking the camera up for every sprite).
struct CameraView {
    Vec2 screen, centre;
    float unit = 1;                               // screen pixels per world unit
    Vec2 toScreen(Vec2 world) const;
    Vec2 toWorld(Vec2 pixels) const;
};

class View {
public:
    static constexpr float referenceWidth = 1280, referenceHeight = 720;   // the interface canvas's own units
    static constexpr float defaultCameraSize = 5;                          // half the visible height, no camera
    View(Engine& engine, Vec2 screen) : engine_(engine), screen_(screen) {}

    Vec2 screenSize() const { return screen_; }
    float aspect() const { return screen_.x / screen_.y; }
    void resize(int width, int height) { screen_ = {float(width), float(height)}; }

    SceneObject* mainCamera() const;              // the first active object with a camera, or null
    CameraView cameraView() const;                // the main camera as it is now
    float pixelsPerUnit() const;                  // screen pixels per world unit through the main camera
    Vec2 screenToWorld(Vec2 pixels) const;
    Vec2 worldToScreen(Vec2 world) const;
    float canvasScale() const;                    // screen pixels per canvas unit (the canvas fits the screen)

private:
    Engine& engine_;
    Vec2 screen_;
};

} // namespace sj
