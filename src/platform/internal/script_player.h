// The scripted player: runs a script of pointer actions, waits, screenshots and inspections against the
// engine, one 1/60 s frame at a time. Tests use the same commands through run().
#pragma once
#include "platform/internal/engine_only.h"
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/math.h"
#include "platform/internal/script_parse.h"

namespace sj {

class Engine;
class SceneObject;

class ScriptPlayer {
public:
    static constexpr double frameTime = 1.0 / 60.0;
    static constexpr const char* adCloseName = "adClose";   // names the test ad page's close control
    explicit ScriptPlayer(Engine& engine, std::ostream& out);

    struct Result {
        bool ok = true;
        bool quit = false;
        int line = 0;
        std::string error;
    };
    // Checks every line first: a line that cannot run stops the script before anything plays.
    Result runScript(const std::vector<std::string>& lines);
    Result play(const std::vector<ScriptCommand>& commands);   // checked commands (parseScript)
    Result run(std::string_view line);                     // one command; `ok` false with a reason on failure

    void frames(int n);                                    // advance n frames with no new input
    std::optional<Vec2> pointOf(std::string_view target) const;   // object or control centre, or "X,Y"
    std::string inspect(SceneObject& obj) const;
    // The drawn extent in window pixels: a control's rectangle and text, a sprite's image; none for neither.
    std::optional<ScreenRect> drawnBox(SceneObject& obj) const;
    Vec2 screenPoint(SceneObject& obj) const;              // centre in window pixels, world object or control
    void resize(int width, int height);                    // the window changes size, then one frame

private:
    Result play(const ScriptCommand& command);
    std::optional<Vec2> where(const ScriptTarget& target) const;
    void frame();
    Engine& engine_;
    std::ostream& out_;
};

} // namespace sj
