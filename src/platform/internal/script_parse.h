// The scripted player's language, read and checked before anything runs: each line becomes a command with its
// numbers finite and within bounds, or the first line that cannot become one stops the script with its reason.
#pragma once
#include "platform/internal/engine_only.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/input.h"
#include "platform/math.h"

namespace sj {

// A window side no screen reaches; --size and `resize` stay within it.
constexpr int kMaxWindowSide = 16384;
// The longest wait, hold or drag: four hours of game time (864000 frames, far inside an int).
constexpr double kMaxScriptSeconds = 4 * 3600;
// Points given in pixels stay within this many window sizes of the window's corner, either way.
constexpr float kScriptReach = 4;
// Fingers a script may touch with: `finger N ...` names them 1 to this.
constexpr int kScriptFingers = 5;

// Where a command acts: an object or control by name (found when the command runs), or a point in pixels.
struct ScriptTarget {
    std::string name;
    std::optional<Vec2> point;
};

struct ScriptCommand {
    enum class Kind { Wait, Press, Move, Release, Tap, Drag, Click, Hold, Key, Button, Resize, Screenshot, Inspect, Finger, Quit };
    Kind kind = Kind::Quit;
    ScriptTarget from, to;           // press, move, tap, click, hold, finger down and move: `from`; drag: both
    std::optional<Vec2> lastMove;    // release X Y: a flick
    double seconds = 0;              // wait, hold, drag
    int width = 0, height = 0;       // resize
    std::string word;                // key or button name, screenshot file, inspected name (or "*"), finger action
    int finger = 0;                  // finger: 1 to kScriptFingers
    int line = 0;                    // 1-based line in the script
};

struct ParsedLine {
    std::optional<ScriptCommand> command;   // none: a blank or comment line, or `error`
    std::string error;
};
// One line, for a window of `width` x `height` pixels (which bounds the points it may name).
ParsedLine parseScriptLine(std::string_view line, int width, int height);

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;   // the first line that cannot run: empty when every line can
    int errorLine = 0;
};
// A whole script, up to its first `quit`; a `resize` line changes the window the lines after it are checked against.
ParsedScript parseScript(const std::vector<std::string>& lines, int width, int height);

// The keys `key` names besides Escape, Back and F11: Tab, Shift+Tab, the arrows, Return and Space.
std::optional<NavKey> navKeyNamed(std::string_view name);
// A game controller's buttons as `button` names them: A, B, X, Y, BACK, GUIDE, START, LEFTSTICK, RIGHTSTICK,
// LEFTSHOULDER, RIGHTSHOULDER, DPADUP, DPADDOWN, DPADLEFT, DPADRIGHT.
std::optional<PadButton> padButtonNamed(std::string_view name);

// A whole word as a finite number ("1.5", "-2e3"); none for anything else, "nan", "inf" and overflow included.
std::optional<double> finiteNumber(std::string_view word);
// "X,Y" in pixels, both finite floats; none for anything else.
std::optional<Vec2> parsePoint(std::string_view text);

} // namespace sj
