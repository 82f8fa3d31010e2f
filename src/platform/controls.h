// Interface controls on the screen-space canvas: where each control lies on the screen, which one a press
// lands on, the press-drag-release dispatch to their bindings, and toggles with their groups.
#pragma once
#include <cstdint>
#include "platform/math.h"
#include "platform/ui.h"

namespace sj {

class Engine;
class SceneObject;

class Controls {
public:
    explicit Controls(Engine& engine) : engine_(engine) {}

    ScreenRect rect(SceneObject& obj) const;               // screen pixels, y down; empty for a non-control
    SceneObject* topmostAt(Vec2 pixels) const;             // the topmost control taking presses there, or null
    void setToggle(SceneObject& obj, bool on);             // fires the value-changed binding on a change
    void tap(SceneObject& obj);                            // what a press and release on it do (a key's choice)
    void invoke(const Binding& b, const PointerEvent* event = nullptr);

private:
    friend class Engine;
    void dispatchPointer();                                // the frame: this frame's press, drag and release
    void forgetRemovedPress();                             // after a scene change
    void click(SceneObject& obj);                          // a toggle flips (or joins its group), a button clicks
    Engine& engine_;
    uint32_t pressedControlId_ = 0;
};

} // namespace sj
