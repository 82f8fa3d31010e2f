// Screen fit: the camera's orthographic size and the menu's wall set, chosen by the screen's shape when the
// scene starts and again whenever the window changes size (a resize or a turned phone) mid-play.
#pragma once
#include "platform/registry.h"

class ScreenFit : public sj::Component {
public:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    static float gameCameraSize(float aspect);
    // Narrower than 4:3 the view keeps the width a 4:3 screen shows at `size`, so nothing at the sides is cut.
    static float widthKept(float size, float aspect);
    static void reflect(sj::ClassBuilder<ScreenFit>& reg);

    sj::ObjRef wideWalls, narrowWalls, middleWalls;   // the menu's walls for each screen shape

private:
    void refitIfResized();
    void fit();
    void fitMenu(float aspect);
    float sceneSize_ = 0;   // the camera size the scene was laid out with
    sj::Vec2 fittedTo_;     // the screen size of the last fit
};
