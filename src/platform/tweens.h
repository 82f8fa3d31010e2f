// The tweening module: move world x, scale to an absolute value, rotate by an angle, with linear or sine
// in-out easing, a start delay and a completion call. A tween belongs to its object and ends with it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "platform/math.h"

namespace sj {

class Engine;
class SceneObject;

enum class Ease { Linear, InOutSine };

struct TweenOptions {
    float delay = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
};

class Tweens {
public:
    using Options = TweenOptions;
    explicit Tweens(Engine& engine) : engine_(engine) {}
    void moveX(SceneObject& obj, float toX, float duration, Options opt = {});
    void scaleTo(SceneObject& obj, Vec2 to, float duration, Options opt = {});
    void rotateBy(SceneObject& obj, float degrees, float duration, Options opt = {});
    void update(float dt);
    void forget(uint32_t objectId);            // the object is being removed: its tweens end unfinished
    size_t count() const { return tweens_.size(); }
    size_t countOn(const SceneObject& obj) const;
    std::optional<float> secondsToNextChange() const;   // 0 while one runs, else the shortest delay; none: no tweens

private:
    enum class Kind { MoveX, Scale, Rotate };
    struct Tween {
        uint32_t target;
        Kind kind;
        Vec2 to;
        float duration, delay;
        double elapsed = 0;   // summed in double so a run of frame times lands on the duration
        bool begun = false;
        Vec2 from;
        Ease ease;
        std::function<void()> onComplete;
    };
    void add(SceneObject& obj, Kind kind, Vec2 to, float duration, Options opt);
    void apply(SceneObject& obj, Tween& t, float k);
    Engine& engine_;
    std::vector<Tween> tweens_;
};

} // namespace sj
