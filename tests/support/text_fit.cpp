// Measuring a text in its control, for games started with a renderer.
#include "support/text_fit.h"
#include "platform/internal/renderer.h"

namespace sj::test {

// Scales the control's font size to this screen, rounded to the nearest whole pixel, and lets the
// measured text exceed the rectangle by one pixel each way. Without a renderer the answer is a
// message too, so an unmeasured text does not pass as fitting.
std::string overflowOf(Game& game, const std::string& name, const std::string& text) {
    Engine& e = game.engine();
    if (!e.renderer()) return "no renderer to measure \"" + text + "\"";
    SceneObject& obj = game.get(name);
    ScreenRect r = e.controls().rect(obj);
    Vec2 size = e.renderer()->textSize(text, static_cast<int>(obj.controlOrThrow().fontSize * e.view().canvasScale() + 0.5f));
    if (size.x <= r.w + 1 && size.y <= r.h + 1) return {};
    return name + ": \"" + text + "\" is " + std::to_string(size.x) + "x" + std::to_string(size.y) + " in " +
           std::to_string(r.w) + "x" + std::to_string(r.h);
}

} // namespace sj::test
