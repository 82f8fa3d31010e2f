// Screen fit: the camera's orthographic size and the scene's wall set, chosen by the screen's shape when the
// scene starts and again whenever the window changes size (a resize or a turned phone) mid-play.
#pragma once
#include <string>
#include <string_view>
#include "platform/registry.h"

class ScreenFit : public sj::Component {
public:
    // How the scene sets its camera: the game's three sizes by shape, or the size it was laid out with.
    static constexpr std::string_view gameSizesFit = "gameSizes", keepWidthFit = "keepWidth";

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    static float gameCameraSize(float aspect);
    // Narrower than 4:3 the view keeps the width a 4:3 screen shows at `size`, so nothing at the sides is cut.
    static float widthKept(float size, float aspect);
    static void reflect(sj::ClassBuilder<ScreenFit>& reg);

    std::string fitMode{keepWidthFit};
    sj::ObjRef wideWalls, narrowWalls, middleWalls;   // the walls for each screen shape, in a scene that has them

private:
    void refitIfResized();
    void fit();
    void fitWalls(float aspect);
    bool hasWalls_ = false;
    float sceneSize_ = 0;   // the camera size the scene was laid out with
    sj::Vec2 fittedTo_;     // the screen size of the last fit
};
