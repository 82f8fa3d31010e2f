// Pointer input: queues what the window or the scripted player feeds and latches it once per frame, so a
// press and a release fed between two frames both show in the same frame.
#include "platform/input.h"
#include <utility>

namespace sj {

void Input::pressAt(Vec2 p) { queue_.push_back({Event::Press, p}); }
void Input::moveTo(Vec2 p) { queue_.push_back({Event::Move, p}); }
// The queued position is not read by latch(), so the pointer stays where the last press or move
// put it. Clearing the driving finger lets the next finger down start a fresh press.
void Input::release() {
    drivingFinger_.reset();
    queue_.push_back({Event::Release, position_});
}
void Input::pressBack() { queue_.push_back({Event::Back, position_}); }
void Input::pressKey(NavKey key) { queue_.push_back({Event::Key, position_, key}); }

void Input::pressPad(PadButton button) {
    switch (button) {
    case PadButton::A: pressKey(NavKey::Select); break;
    case PadButton::B: pressBack(); break;
    case PadButton::DpadUp: pressKey(NavKey::Up); break;
    case PadButton::DpadDown: pressKey(NavKey::Down); break;
    case PadButton::DpadLeft: pressKey(NavKey::Left); break;
    case PadButton::DpadRight: pressKey(NavKey::Right); break;
    default: pressKey(NavKey::Other); break;
    }
}

// With no landing test set, each finger counts as landing on nothing, so a second one can't take
// over. After a takeover the earlier finger's moves and lift no longer match `drivingFinger_` and
// are dropped.
void Input::fingerDown(int64_t finger, Vec2 p) {
    Landing landing = landingAt_ ? landingAt_(p) : Landing::Nothing;
    bool takesOver = drivingFinger_ && landing != Landing::Nothing && drivingLanding_ != Landing::World;
    if (drivingFinger_ && !takesOver) return;
    queue_.push_back({takesOver ? Event::Handover : Event::Press, p});
    drivingFinger_ = finger;
    drivingLanding_ = landing;
}

void Input::fingerMove(int64_t finger, Vec2 p) {
    if (drivingFinger_ == finger) moveTo(p);
}

void Input::fingerUp(int64_t finger) {
    if (drivingFinger_ == finger) release();
}

void Input::latch() {
    down_ = up_ = back_ = taken_ = cancelled_ = false;
    keys_ = 0;
    dropped_ = std::exchange(dropping_, {});
    lastPosition_ = position_;
    size_t i = 0;
    for (; i < queue_.size(); ++i) {
        Event& e = queue_[i];
        // The handover stays queued as a press and ends this latch, so events behind it also wait
        // a frame. If nothing is held there is no lift to show, and it acts as a plain press at
        // once.
        if (e.kind == Event::Handover && held_) {
            up_ = cancelled_ = true;
            held_ = false;
            e.kind = Event::Press;   // lands in the next frame, after everything sees this one's lift
            break;
        }
        switch (e.kind) {
        case Event::Press: case Event::Handover: position_ = e.at; down_ = true; held_ = true; break;
        case Event::Move: position_ = e.at; break;
        // A release with nothing held, as after swallowFrame(), reports no lift.
        case Event::Release: if (held_) { up_ = true; held_ = false; } break;
        case Event::Back: back_ = true; break;
        case Event::Key: keys_ |= 1u << static_cast<int>(e.key); break;
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i));
    // Screen y grows downwards, so it is negated: from (100, 200) to (110, 180) gives (10, 20),
    // which axis() scales to 1 and 2.
    delta_ = {position_.x - lastPosition_.x, -(position_.y - lastPosition_.y)};
}

// Position and the back key are kept.
void Input::swallowFrame() { down_ = up_ = false; held_ = false; delta_ = {}; keys_ = 0; }

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return delta_.x * sensitivity;
    if (name == "Mouse Y") return delta_.y * sensitivity;
    return 0;
}

} // namespace sj
