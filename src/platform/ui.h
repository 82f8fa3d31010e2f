// Interface controls on the screen-space canvas: images (with fill), buttons, toggles, hold controls and
// text. A control's events are bindings: a component type and a public handler on a target object.
#pragma once
#include <string>
#include "platform/math.h"
#include "platform/ref.h"

namespace sj {

enum class ControlKind { Image, Button, Toggle, Text, Hold };
enum class FillMethod { Horizontal, Radial };

struct Binding {
    enum class When { Any, On, Off };
    ObjRef target;
    std::string component;
    std::string method;
    int arg = 0;
    bool hasArg = false;
    When when = When::Any;
    bool empty() const { return method.empty(); }
};

// The pointer movement handed to drag handlers, in screen pixels since the previous drag event.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;
};

struct Control {
    ControlKind kind = ControlKind::Image;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 size{100, 100};
    std::string image;
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    std::string text;
    int fontSize = 40;
    Color textColor{0.2f, 0.2f, 0.3f, 1};
    bool interactable = true;   // false: ignores presses and looks disabled
    bool enabled = true;        // the control's component: false ignores presses but looks the same
    bool raycast = true;        // false: presses pass through to what lies below
    bool fillsScreen = false;   // the rectangle is the whole window (a modal panel's backdrop); its children anchor to the window
    bool isOn = false;          // toggles; set through Controls::setToggle to fire the value-changed binding
    std::string onImage;        // toggles: drawn over the control while on
    std::string group;          // toggles of one group: one of them on at a time
    Binding onClick, onPress, onRelease, onValueChanged, onDrag;

    float fill() const { return fill_; }
    void setFill(float f) { fill_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

private:
    float fill_ = 1;
};

} // namespace sj
