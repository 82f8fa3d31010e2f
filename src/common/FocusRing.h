// The focus ring of keyboard, gamepad and switch play: a dark frame with a bright one inside it, drawn on the
// interface canvas around a screen rectangle, so it stands out against light and dark pictures alike.
#pragma once
#include <array>
#include "platform/math.h"
#include "platform/ref.h"

namespace sj { class Engine; class Input; class SceneObject; }

class FocusRing {
public:
    static constexpr float margin = 6, outerWidth = 10, innerWidth = 5;   // canvas units
    static constexpr sj::Color outerColour{0.08f, 0.05f, 0.25f, 1}, innerColour{1.0f, 0.95f, 0.35f, 1};

    // Around `rect` (screen pixels), its strips made under `owner` the first time.
    void show(sj::Engine& engine, sj::SceneObject& owner, sj::ScreenRect rect);
    void hide();
    bool shown() const;
    sj::ScreenRect rect() const { return rect_; }   // the rectangle it rings, as last shown

private:
    std::array<sj::ObjRef, 8> strips_;   // outer top, bottom, left, right, then the same inside
    sj::ScreenRect rect_;
};

// The focus `by` steps on among `count` spots, round again past either end.
int steppedFocus(int focus, int by, int count);
// Which way a frame's keys move a focus: Tab, Right and Down on (+1), Shift+Tab, Left and Up back (-1), or 0.
int focusStep(const sj::Input& input);

// The screen rectangle of a box given in world units by its centre and half size.
sj::ScreenRect screenRectOf(sj::Engine& engine, sj::Vec2 centre, sj::Vec2 half);
