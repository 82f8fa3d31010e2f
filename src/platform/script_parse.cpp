// Reading script lines into commands: the words of each command, its numbers parsed whole (no trailing text),
// finite and within the bounds of script_parse.h.
#include "platform/internal/script_parse.h"
#include <charconv>
#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

namespace sj {
namespace {

using Kind = ScriptCommand::Kind;

// Only the text for error messages; a change to navKeys or to the names accepted by the key
// command must be repeated here.
constexpr const char* keyNames = "Escape, Back, F11, Tab, Shift+Tab, Left, Right, Up, Down, Return or Space";

// Return and Space both select. Escape, Back and F11 have no NavKey, so the key command accepts
// them by name.
constexpr std::pair<std::string_view, NavKey> navKeys[] = {
    {"Tab", NavKey::Next}, {"Shift+Tab", NavKey::Previous}, {"Left", NavKey::Left}, {"Right", NavKey::Right},
    {"Up", NavKey::Up}, {"Down", NavKey::Down}, {"Return", NavKey::Select}, {"Space", NavKey::Select},
};

// In PadButton's order.
constexpr std::string_view padButtons[] = {"A", "B", "X", "Y", "BACK", "GUIDE", "START", "LEFTSTICK", "RIGHTSTICK",
                                           "LEFTSHOULDER", "RIGHTSHOULDER", "DPADUP", "DPADDOWN", "DPADLEFT", "DPADRIGHT"};

// Everything from the first "#" is a comment, even inside a word: "wait 2 # pause" gives "wait"
// and "2". Without a "#", find returns npos and the whole line is kept.
std::vector<std::string> wordsOf(std::string_view line) {
    std::istringstream in(std::string(line.substr(0, line.find('#'))));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::optional<int> wholeNumber(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "12px"; from_chars itself refuses a leading plus
    // sign, leading spaces and values too large for an int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

std::optional<NavKey> navKeyNamed(std::string_view name) {
    for (const auto& [n, key] : navKeys) if (n == name) return key;
    return std::nullopt;
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    // The index is cast straight to the enum, so inserting or reordering a name changes the button
    // that every later name gives.
    for (size_t i = 0; i < std::size(padButtons); ++i) if (padButtons[i] == name) return static_cast<PadButton>(i);
    return std::nullopt;
}

namespace {

// Reads one command's words; each step either succeeds or sets the reason the line cannot run.
class LineReader {
public:
    LineReader(std::vector<std::string> words, int width, int height) : words_(std::move(words)), width_(width), height_(height) {}

    size_t size() const { return words_.size(); }
    const std::string& word(size_t i) const { return words_[i]; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The first reason wins, so a precise message from a helper is not replaced by the general
    // usage text its caller adds afterwards.
    void fail(std::string why) { if (error_.empty()) error_ = std::move(why); }

    // The words must number from `least` to `most`, the command's own included.
    void count(size_t least, size_t most, const std::string& usage) {
        if (words_.size() < least || words_.size() > most) fail(usage);
    }
    // A missing word, a non-number and a value out of range all fail with the same message. The 0
    // returned is only a filler, as parseScriptLine drops a failed command.
    double seconds(size_t i, const std::string& usage) {
        std::optional<double> s = i < size() ? finiteNumber(words_[i]) : std::nullopt;
        if (!s || *s < 0 || *s > kMaxScriptSeconds) {
            fail(usage + " (from 0 to " + std::to_string(int(kMaxScriptSeconds)) + ")");
            return 0;
        }
        return *s;
    }
    // A point in pixels, kept only when it lies within reach of the window.
    std::optional<Vec2> inReach(std::optional<Vec2> p, const std::string& text) {
        // The limit applies on both sides of zero and scales with the window size given to the
        // reader. An unparsed point passes through without a message, leaving the caller to fail
        // with its own.
        if (p && (std::fabs(p->x) > kScriptReach * float(width_) || std::fabs(p->y) > kScriptReach * float(height_))) {
            fail("point " + text + " is more than " + std::to_string(int(kScriptReach)) + " window sizes away");
            return std::nullopt;
        }
        return p;
    }
    // Joining the words gives one parser for both ways of writing a point. A word with a comma of
    // its own fails: "1,2" and "3" become "1,2,3", whose second part is no number.
    std::optional<Vec2> point(const std::string& x, const std::string& y) { return inReach(parsePoint(x + "," + y), x + "," + y); }
    // A name, or "X,Y" (which must be a point within reach).
    ScriptTarget target(size_t i) {
        // The index is not checked, so callers must have passed count first; that is why
        // readCommand returns on failure before asking for targets.
        ScriptTarget t{words_[i], std::nullopt};
        if (t.name.find(',') == std::string::npos) return t;
        t.point = inReach(parsePoint(t.name), t.name);
        if (!t.point) fail("\"" + t.name + "\" is not a point X,Y in pixels");
        return t;
    }

private:
    std::vector<std::string> words_;
    int width_, height_;
    std::string error_;
};

// Needs at least one word. On failure the command may be half filled, so the reader's error must
// be looked at before the command is used.
void readCommand(LineReader& r, ScriptCommand& c) {
    const std::string& cmd = r.word(0);
    if (cmd == "wait") {
        c.kind = Kind::Wait;
        r.count(2, 2, "wait needs seconds");
        // Called even if count failed, which works because seconds checks the index itself.
        c.seconds = r.seconds(1, "wait needs seconds");
    } else if (cmd == "press" || cmd == "move") {
        // X Y in screen pixels, or the name of an object or control (its centre).
        c.kind = cmd == "press" ? Kind::Press : Kind::Move;
        r.count(2, 3, cmd + " needs X Y or an active object");
        if (r.failed()) return;
        // One argument is a name or "X,Y"; two are taken as X and Y and stored with the same "X,Y"
        // text as a name.
        if (r.size() == 2) { c.from = r.target(1); return; }
        c.from = {r.word(1) + "," + r.word(2), r.point(r.word(1), r.word(2))};
        if (!c.from.point) r.fail(cmd + " needs X Y or an active object");
    } else if (cmd == "release") {
        c.kind = Kind::Release;
        r.count(1, 3, "release takes nothing or X Y");
        if (r.size() == 1 || r.failed()) return;
        c.lastMove = r.size() == 3 ? r.point(r.word(1), r.word(2)) : std::nullopt;
        // Also catches "release 100", whose two words pass the count but make no point.
        if (!c.lastMove) r.fail("release takes nothing or X Y");
    } else if (cmd == "tap" || cmd == "click") {
        c.kind = cmd == "tap" ? Kind::Tap : Kind::Click;
        r.count(2, 2, cmd + " needs one object, control or X,Y");
        if (!r.failed()) c.from = r.target(1);
    } else if (cmd == "hold") {
        c.kind = Kind::Hold;
        r.count(3, 3, "hold needs a control and seconds");
        if (r.failed()) return;
        c.from = r.target(1);
        c.seconds = r.seconds(2, "hold needs seconds");
    } else if (cmd == "drag") {
        c.kind = Kind::Drag;
        r.count(3, 4, "drag needs two objects or X,Y points and maybe seconds");
        if (r.failed()) return;
        c.from = r.target(1);
        c.to = r.target(2);
        // Without a time the drag takes half a second.
        c.seconds = r.size() == 4 ? r.seconds(3, "drag takes seconds") : 0.5;
    } else if (cmd == "key") {
        c.kind = Kind::Key;
        r.count(2, 2, "key needs a name: " + std::string(keyNames));
        if (r.failed()) return;
        c.word = r.word(1);
        if (c.word != "Escape" && c.word != "Back" && c.word != "F11" && !navKeyNamed(c.word))
            r.fail("unknown key \"" + c.word + "\" (" + keyNames + ")");
    } else if (cmd == "button") {
        c.kind = Kind::Button;
        r.count(2, 2, "button needs a gamepad button: A, B, DPADLEFT, ...");
        if (r.failed()) return;
        c.word = r.word(1);
        if (!padButtonNamed(c.word)) r.fail("unknown gamepad button \"" + c.word + "\"");
    } else if (cmd == "resize") {
        c.kind = Kind::Resize;
        // The size test comes first, so word is not called with an index that does not exist.
        std::optional<int> w = r.size() == 3 ? wholeNumber(r.word(1)) : std::nullopt;
        std::optional<int> h = r.size() == 3 ? wholeNumber(r.word(2)) : std::nullopt;
        if (!w || !h || *w <= 0 || *h <= 0 || *w > kMaxWindowSide || *h > kMaxWindowSide) r.fail("resize needs a width and a height in pixels");
        else { c.width = *w; c.height = *h; }
    } else if (cmd == "screenshot" || cmd == "inspect") {
        c.kind = cmd == "screenshot" ? Kind::Screenshot : Kind::Inspect;
        r.count(2, 2, cmd == "screenshot" ? "screenshot needs a file" : "inspect needs a name or *");
        if (!r.failed()) c.word = r.word(1);
    } else if (cmd == "finger") {
        // finger N down X Y, finger N move X Y, finger N up: one finger of a touch screen, in pixels.
        c.kind = Kind::Finger;
        const std::string usage = "finger needs N (1 to " + std::to_string(kScriptFingers) + ") and down X Y, move X Y or up";
        // At least three words are needed before word 2 can be read; with fewer, n stays empty and
        // the line fails just below.
        std::optional<int> n = r.size() >= 3 ? wholeNumber(r.word(1)) : std::nullopt;
        if (!n || *n < 1 || *n > kScriptFingers) { r.fail(usage); return; }
        c.finger = *n;
        c.word = r.word(2);
        // The action decides the length: "up" takes exactly three words, "down" and "move" exactly
        // five.
        if (c.word == "up") { r.count(3, 3, usage); return; }
        if (c.word != "down" && c.word != "move") { r.fail(usage); return; }
        r.count(5, 5, usage);
        if (r.failed()) return;
        c.from = {r.word(3) + "," + r.word(4), r.point(r.word(3), r.word(4))};
        if (!c.from.point) r.fail(usage);
    } else if (cmd == "quit") {
        c.kind = Kind::Quit;
        r.count(1, 1, "quit takes nothing");
    } else {
        r.fail("unknown command \"" + cmd + "\"");
    }
}
} // namespace

// Through the classic locale's stream, which reads no "nan" or "inf" and fails on overflow (the browser
// build's standard library has no from_chars for floating point).
std::optional<double> finiteNumber(std::string_view word) {
    std::istringstream in{std::string(word)};
    in.imbue(std::locale::classic());
    double v = 0;
    // The stream would skip leading spaces, so they are refused beforehand, and the peek refuses
    // leftovers such as the "s" in "1.5s". The cast is there because isspace is undefined for
    // negative char values.
    if (word.empty() || std::isspace(static_cast<unsigned char>(word[0])) || !(in >> v) || in.peek() != EOF || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<Vec2> parsePoint(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::optional<double> x = finiteNumber(text.substr(0, comma)), y = finiteNumber(text.substr(comma + 1));
    // Each coordinate must fit a float before it is narrowed, as converting a larger double is
    // undefined; 1e39 is a valid double but is refused here.
    if (!x || !y || std::fabs(*x) > std::numeric_limits<float>::max() || std::fabs(*y) > std::numeric_limits<float>::max())
        return std::nullopt;
    return Vec2{float(*x), float(*y)};
}

ParsedLine parseScriptLine(std::string_view line, int width, int height) {
    LineReader r(wordsOf(line), width, height);
    // A blank or comment-only line gives neither a command nor an error, and parseScript passes
    // over it.
    if (r.size() == 0) return {};
    ScriptCommand c;
    readCommand(r, c);
    if (r.failed()) return {std::nullopt, r.error()};
    return {std::move(c), ""};
}

// All or nothing: the first bad line clears the commands gathered so far and reports its number,
// counted from 1.
ParsedScript parseScript(const std::vector<std::string>& lines, int width, int height) {
    ParsedScript script;
    for (size_t i = 0; i < lines.size(); ++i) {
        ParsedLine p = parseScriptLine(lines[i], width, height);
        if (!p.error.empty()) {
            script.error = p.error;
            script.errorLine = static_cast<int>(i + 1);
            script.commands.clear();
            return script;
        }
        if (!p.command) continue;
        p.command->line = static_cast<int>(i + 1);
        // Later points are measured against the new window size, so a point out of reach before a
        // resize can be valid after it.
        if (p.command->kind == ScriptCommand::Kind::Resize) { width = p.command->width; height = p.command->height; }
        bool quit = p.command->kind == ScriptCommand::Kind::Quit;
        script.commands.push_back(std::move(*p.command));
        if (quit) break;   // the script ends there: what follows is never read

    }
    return script;
}

} // namespace sj
