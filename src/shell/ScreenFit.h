// Screen fit at scene start: the game camera's orthographic size, or the menu's wall set, chosen by the
// screen's aspect.
#pragma once
#include "platform/registry.h"

class ScreenFit : public sj::Component {
public:
    void start() override;
    static float gameCameraSize(float aspect);
    static void reflect(sj::ClassBuilder<ScreenFit>& reg);

    sj::ObjRef wideWalls, narrowWalls, middleWalls;   // the menu's walls for each screen shape

private:
    void fitMenu(float aspect);
};
