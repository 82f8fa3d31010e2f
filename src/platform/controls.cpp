// Controls: a control's rectangle follows its anchor on the screen (or its parent control's centre, unless
// that parent fills the window), its offset and size in canvas units, or is the whole window; a press picks
// the topmost one, a release on it clicks or flips it.
#include "platform/controls.h"
#include <cmath>
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/internal/guarded.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/view.h"
#include "platform/world.h"

namespace sj {

// Anchors and offsets count y upward while the result counts it downward, so both are flipped
// here. On an 800x600 screen at canvas scale 2, anchor (0.5, 1) gives centre (400, 0), offset (0,
// -50) moves it to (400, 100), and size 100x40 at object scale 1 yields {300, 60, 200, 80}.
ScreenRect Controls::rect(SceneObject& obj) const {
    Control* c = obj.control();
    if (!c) return {};
    Vec2 screen = engine_.view().screenSize();
    if (c->fillsScreen) return {0, 0, screen.x, screen.y};
    float s = engine_.view().canvasScale();
    Vec2 centre;
    SceneObject* parent = obj.parent();
    // Under such a parent the control's own anchor is ignored. Only the direct parent counts: one
    // without a control adds neither its offset nor its scale.
    if (parent && parent->control() && !parent->control()->fillsScreen) centre = rect(*parent).centre();
    else centre = {c->anchor.x * screen.x, (1 - c->anchor.y) * screen.y};
    Vec3 p = obj.localPosition();
    Vec3 k = obj.localScale();
    centre = {centre.x + p.x * s, centre.y - p.y * s};
    // A negative scale mirrors the object, so its sign is dropped to keep width and height
    // positive.
    float w = c->size.x * s * std::fabs(k.x), h = c->size.y * s * std::fabs(k.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

// Walks the world's order backwards, so a later object wins. Disabled or non-interactable controls
// are still returned, and so they shield whatever lies under them.
SceneObject* Controls::topmostAt(Vec2 px) const {
    const auto& order = engine_.world().objects();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        Control* c = o->control();
        if (c && c->raycast && o->activeInHierarchy() && rect(*o).contains(px)) return o;
    }
    return nullptr;
}

void Controls::invoke(const Binding& b, const PointerEvent* event) {
    if (b.empty()) return;
    SceneObject* target = b.target.get();
    Component* c = target ? target->component(b.component) : nullptr;
    if (!c) { logLine("Binding target missing for " + b.component + "." + b.method); return; }
    auto it = c->class_->handlers.find(b.method);
    if (it == c->class_->handlers.end()) { logLine("No handler " + b.component + "." + b.method); return; }
    const auto& h = it->second;
    guarded(*c, b.method.c_str(), [&] {
        // The first matching form wins: the pointer event, then a bound number, then the plain
        // call. A handler that takes only a number gets the binding's arg even when hasArg is
        // unset; with no matching form nothing runs.
        if (event && h.callEvent) h.callEvent(*c, *event);
        else if (b.hasArg && h.callInt) h.callInt(*c, b.arg);
        else if (h.call) h.call(*c);
        else if (h.callInt) h.callInt(*c, b.arg);
    });
}

// Setting the present value does nothing, so bindings fire only on a change. Switching on first
// switches off the others in the group, whose bindings therefore run before this one's; those
// nested calls pass false and never walk the group again.
void Controls::setToggle(SceneObject& obj, bool on) {
    Control* c = obj.control();
    if (!c || c->isOn == on) return;
    c->isOn = on;
    if (on && !c->group.empty())
        for (SceneObject* o : engine_.world().objects())
            if (o != &obj && o->control() && o->control()->group == c->group && o->control()->isOn) setToggle(*o, false);
    const Binding& b = c->onValueChanged;
    // Unless the binding takes any change, its side must match the new state: On fires for true,
    // the remaining case for false.
    if (b.when == Binding::When::Any || (b.when == Binding::When::On) == on) invoke(b);
}

void Controls::dispatchPointer() {
    Input& input = engine_.input();
    World& world = engine_.world();
    Vec2 at = input.position();
    if (input.buttonDown()) {
        SceneObject* hit = topmostAt(at);
        // The press is kept as an id, where 0 means none, so a removed control is found missing on
        // lookup. A disabled control is recorded too, and the checks below decide what it
        // receives.
        pressedControlId_ = hit ? hit->id() : 0;
        Control* c = hit ? hit->control() : nullptr;
        if (c && c->enabled && c->interactable) {
            engine_.input().takePress();   // the press belongs to the control alone, not to what lies under it
            invoke(c->onPress);
        }
    }
    SceneObject* pressed = world.object(pressedControlId_);
    // Drag events start after the press frame: a touch landing far from the last pointer spot is no movement.
    if (pressed && input.buttonHeld() && !input.buttonDown() && (input.frameDelta().x != 0 || input.frameDelta().y != 0)) {
        PointerEvent ev{at, input.frameDelta()};
        if (pressed->control()->enabled && pressed->activeInHierarchy()) invoke(pressed->control()->onDrag, &ev);
    }
    if (input.buttonUp() && pressed) {
        pressedControlId_ = 0;
        Control* c = pressed->control();
        // Taken once, before onRelease runs, and reused for the click. The release binding runs
        // wherever the pointer lifts, but the click also needs it inside the rectangle, which is
        // measured again after that binding.
        bool live = c->enabled && c->interactable && pressed->activeInHierarchy();
        if (live) invoke(c->onRelease);
        if (live && !input.liftCancelled() && world.object(pressed->id()) && rect(*pressed).contains(at)) click(*pressed);
    }
}

void Controls::click(SceneObject& obj) {
    Control& c = obj.controlOrThrow();
    // Clicking a grouped toggle that is already on changes nothing, so a click cannot leave its
    // group with none on; an ungrouped one flips.
    if (c.kind == ControlKind::Toggle) setToggle(obj, c.group.empty() ? !c.isOn : true);
    else invoke(c.onClick);
}

void Controls::tap(SceneObject& obj) {
    Control* c = obj.control();
    if (!c || !c->enabled || !c->interactable || !obj.activeInHierarchy()) return;
    // Each binding may remove the object, so its id is kept and looked up again before every
    // further step.
    uint32_t id = obj.id();
    invoke(c->onPress);
    if (engine_.world().object(id)) invoke(c->onRelease);
    if (engine_.world().object(id)) click(obj);
}

void Controls::forgetRemovedPress() {
    if (pressedControlId_ && !engine_.world().object(pressedControlId_)) pressedControlId_ = 0;
}

} // namespace sj
