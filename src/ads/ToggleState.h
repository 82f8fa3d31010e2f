// Reading a toggle control's on/off state from the object that should carry it. An object without a
// control is a scene error: it throws the null reference the engine logs, so nothing is stored.
#pragma once
#include "platform/object.h"
#include "platform/ui.h"

inline bool toggleIsOn(sj::SceneObject& obj) {
    sj::Control* toggle = obj.control();
    if (!toggle) throw sj::NullReference("no toggle control on " + obj.name());
    return toggle->isOn;
}
