// Pointer input: the pointer (the mouse, or the finger that drives it) went down or up in this frame, its
// screen position and the movement axes "Mouse X" and "Mouse Y"; the back key (Escape, a phone's back, a
// gamepad's B); and the keys that move a focus and select (keyboard or gamepad). Window events and the
// scripted player both feed it; fingers are sorted here into the one that drives.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/math.h"

namespace sj {

// What a key or a gamepad button asks of a focus: Tab / Shift+Tab, the arrows (or a D-pad), Enter / Space (or
// the A button); any other key or button is Other, which a one-switch player still counts as a press.
enum class NavKey { Next, Previous, Left, Right, Up, Down, Select, Other };

// A game controller's buttons, in the order SDL numbers them.
enum class PadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
                       DpadUp, DpadDown, DpadLeft, DpadRight };

class Input {
public:
    // Feeding, between frames.
    void pressAt(Vec2 pixels);
    void moveTo(Vec2 pixels);
    void release();
    void pressBack();
    void pressKey(NavKey key);
    void pressPad(PadButton button);   // B goes back, A selects, the D-pad moves, the rest are Other

    // A file dropped on the window: there for the one frame after it came, for a screen that takes files.
    void dropFile(std::string path) { dropping_.push_back(std::move(path)); }
    const std::vector<std::string>& droppedFiles() const { return dropped_; }

    // Touches, each finger by its own id. The first finger down drives the pointer. A finger that lands on a
    // control or on something in the world takes the pointer over unless the driving finger holds something
    // in the world (a piece): a palm resting on the screen's edge, even on a button, never blocks play. Any
    // other finger is ignored, so it never moves what the driving finger holds.
    void fingerDown(int64_t finger, Vec2 pixels);
    void fingerMove(int64_t finger, Vec2 pixels);
    void fingerUp(int64_t finger);
    // What a press at these pixels would land on; set by the engine, which knows the controls and the world.
    enum class Landing { Nothing, Control, World };
    void setLandingAt(std::function<Landing(Vec2)> test) { landingAt_ = std::move(test); }

    // Called once at the start of each frame: turns what was fed into this frame's state.
    void latch();
    void swallowFrame();      // an overlay (a full-screen ad) takes this frame's presses
    void takePress() { taken_ = true; }   // an interface control took this frame's press

    bool buttonDown() const { return down_; }     // went down in this frame
    // Went down in this frame on the world, not on a control: what pieces, stars, animals and the ball read.
    bool worldPress() const { return down_ && !taken_; }
    bool buttonUp() const { return up_; }         // went up in this frame
    bool liftCancelled() const { return cancelled_; }   // went up only because another finger took the pointer
    bool buttonHeld() const { return held_; }
    bool backPressed() const { return back_; }    // the back key went down in this frame
    void takeBack() { back_ = false; }            // a focus used this frame's back key for itself
    bool keyPressed(NavKey key) const { return (keys_ >> static_cast<int>(key)) & 1u; }   // went down in this frame
    bool anyKeyPressed() const { return keys_ != 0; }   // any key or gamepad button but the back key
    Vec2 position() const { return position_; }
    Vec2 frameDelta() const { return delta_; }    // pixels moved in this frame, y up
    float axis(std::string_view name) const;      // "Mouse X" / "Mouse Y": movement times the sensitivity
    static constexpr float sensitivity = 0.1f;

private:
    // Handover: the pointer lifts in this frame and lands at `at` in the next, for a finger taking it over.
    struct Event { enum Kind { Press, Move, Release, Back, Handover, Key } kind; Vec2 at; NavKey key = NavKey::Other; };
    std::vector<Event> queue_;
    std::vector<std::string> dropping_, dropped_;
    std::function<Landing(Vec2)> landingAt_;
    std::optional<int64_t> drivingFinger_;
    Landing drivingLanding_ = Landing::Nothing;   // what the driving finger landed on
    unsigned keys_ = 0;
    bool down_ = false, up_ = false, held_ = false, back_ = false, taken_ = false, cancelled_ = false;
    Vec2 position_, lastPosition_, delta_;
};

} // namespace sj
