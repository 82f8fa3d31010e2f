// Screen fit at scene start: the game camera's orthographic size, or the menu's collider set, chosen by
// the screen's aspect.
#pragma once
#include "platform/registry.h"

class cameraSize : public sj::Component {
public:
    void start() override;
    static float gameCameraSize(float aspect);
    static void reflect(sj::ClassBuilder<cameraSize>& reg);

    sj::ObjRef kolider1, kolider2, kolider3;   // menu: wide, narrow and middle screens

private:
    void fitMenu(float aspect);
};
