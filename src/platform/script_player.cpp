// Playing script commands: wait, press, move, release, tap, drag, click, hold, key, button, resize, screenshot,
// inspect, finger, quit; their lines are read and checked first (script_parse.h).
// A drag moves like a finger: it starts and ends slowly (sine in-out), so a held piece settles under it.
#include "platform/internal/script_player.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <ostream>
#include "platform/ads.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/internal/renderer.h"
#include "platform/object.h"
#include "platform/internal/scene_data.h"
#include "platform/view.h"
#include "platform/world.h"

namespace sj {

// Plays script commands by feeding input events to the engine and running frames between them.
// Text enters through run (one line) or runScript (a whole list), is parsed against the current
// screen size, and reaches play, which carries out one command at a time. Targets are turned into
// screen points just before they are used, so a name means where that object is at that moment.
// Inspection results go to the output stream, which must outlive the player; failures come back in
// the Result.
ScriptPlayer::ScriptPlayer(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

// The step is the same for each frame, so a script's timing is counted in frames and does not
// depend on the machine's speed.
void ScriptPlayer::frame() { engine_.frame(frameTime); }
void ScriptPlayer::frames(int n) { for (int i = 0; i < n; ++i) frame(); }

// A comma decides that the target is a coordinate pair, so an object with a comma in its name
// cannot be reached through here. Nothing is returned when the target cannot be found, and play
// turns that into an error.
std::optional<Vec2> ScriptPlayer::pointOf(std::string_view target) const {
    if (target.find(',') != std::string_view::npos) return parsePoint(target);
    // The test ad page's close control, while the page is up: scripts close an interstitial like a parent.
    AdOverlay& ads = engine_.adOverlay();
    // Checked before the world, so this name never reaches an object that shares it.
    if (target == adCloseName) {
        if (!ads.interstitialShowing()) return std::nullopt;
        AdArea a = ads.closeArea(engine_.view().screenSize(), engine_.view().canvasScale());
        return Vec2{a.x + a.w / 2, a.y + a.h / 2};
    }
    SceneObject* obj = engine_.world().find(target);
    if (!obj) return std::nullopt;
    return screenPoint(*obj);
}

Vec2 ScriptPlayer::screenPoint(SceneObject& obj) const {
    if (obj.control()) return engine_.controls().rect(obj).centre();
    return engine_.view().worldToScreen(obj.position().xy());
}

// The window changes size between two frames, as a rotation or a dragged window edge reports it.
void ScriptPlayer::resize(int width, int height) {
    // Without a renderer there is no window to change, but the view still takes the new size and
    // the frame still runs.
    if (Renderer* r = engine_.renderer()) r->setWindowSize(width, height);
    engine_.view().resize(width, height);
    frame();
}

namespace {

// The smallest rectangle holding both: {0, 0, 10, 10} and {5, -5, 10, 10} give {0, -5, 15, 15}.
ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

} // namespace

// A control covers its rectangle (its images fill it) and its text, centred on it, wherever that reaches
// past; a sprite its image at its scale, turned with the object (the upright box around it).
std::optional<ScreenRect> ScriptPlayer::drawnBox(SceneObject& o) const {
    Renderer* renderer = engine_.renderer();
    if (Control* c = o.control()) {
        ScreenRect r = engine_.controls().rect(o);
        if (!renderer || c->text.empty()) return r;
        // Adding 0.5 before the cast rounds to the nearest whole size: font size 20 at scale 1.33
        // is 26.6 and becomes 27.
        Vec2 t = renderer->textSize(c->text, static_cast<int>(c->fontSize * engine_.view().canvasScale() + 0.5f));
        Vec2 m = r.centre();
        return unite(r, {m.x - t.x / 2, m.y - t.y / 2, t.x, t.y});
    }
    std::optional<Vec2> size = renderer && o.sprite() ? renderer->spriteSize(o) : std::nullopt;
    if (!size) return std::nullopt;
    float unit = engine_.view().pixelsPerUnit(), turn = o.rotation() * std::numbers::pi_v<float> / 180;
    float w = size->x * unit, h = size->y * unit;
    // The absolute values keep the box positive for any turn. An image of 100 by 50 turned 90
    // degrees gets a box of 50 by 100; at 30 degrees it is about 112 by 93.
    float bw = std::fabs(w * std::cos(turn)) + std::fabs(h * std::sin(turn));
    float bh = std::fabs(w * std::sin(turn)) + std::fabs(h * std::cos(turn));
    Vec2 m = engine_.view().worldToScreen(o.position().xy());
    return ScreenRect{m.x - bw / 2, m.y - bh / 2, bw, bh};
}

std::string ScriptPlayer::inspect(SceneObject& o) const {
    Vec3 p = o.position(), s = o.lossyScale();
    // A part the object lacks is written as null, except the text, which is then an empty string.
    // If an object has both a sprite and a control, the sprite's image is the one reported.
    nlohmann::json j = {{"name", o.name()}, {"tag", o.tag()}, {"active", o.activeInHierarchy()},
                        {"position", {p.x, p.y, p.z}}, {"scale", {s.x, s.y, s.z}},
                        {"order", o.sprite() ? nlohmann::json(o.sprite()->order) : nlohmann::json(nullptr)},
                        {"sprite", o.sprite() ? nlohmann::json(o.sprite()->image)
                                   : o.control() ? nlohmann::json(o.control()->image) : nlohmann::json(nullptr)},
                        {"collider", o.collider() ? nlohmann::json(o.collider()->enabled) : nlohmann::json(nullptr)},
                        {"text", o.control() ? o.control()->text : std::string()},
                        {"clip", o.audio() ? nlohmann::json(o.audio()->clip) : nlohmann::json(nullptr)}};
    Vec2 px = screenPoint(o);
    j["screen"] = {px.x, px.y};
    std::optional<ScreenRect> box = drawnBox(o);
    // The box is written as left, top, right, bottom, not as a width and height: {10, 20, 30, 40}
    // becomes [10, 20, 40, 60].
    j["box"] = box ? nlohmann::json{box->x, box->y, box->x + box->w, box->y + box->h} : nlohmann::json(nullptr);
    // Every field of every part, as the scene-file form writes it; a binding's target by its object's name.
    j["parts"] = writeParts(o, [](ObjRef r) { return r.get() ? nlohmann::json(r->name()) : nlohmann::json(); });
    // An indent of -1 keeps the whole object on one line, so a reader can take the output line by
    // line.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);   // a text cut mid-character stays JSON
}

// Seconds are checked when the line is read (at most kMaxScriptSeconds), so the count fits an int.
static int framesFor(double seconds) { return static_cast<int>(std::lround(seconds / ScriptPlayer::frameTime)); }

// A point given in the command wins; the name is looked up only without one.
std::optional<Vec2> ScriptPlayer::where(const ScriptTarget& target) const {
    return target.point ? target.point : pointOf(target.name);
}

ScriptPlayer::Result ScriptPlayer::play(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    Input& input = engine_.input();
    auto fail = [&](std::string why) { Result r; r.ok = false; r.line = c.line; r.error = std::move(why); return r; };
    // A finger command reads its own point below, and a wait or release has no target to look up.
    bool aims = c.kind != Kind::Wait && c.kind != Kind::Release && c.kind != Kind::Finger;
    std::optional<Vec2> from = aims ? where(c.from) : std::nullopt;
    switch (c.kind) {
    case Kind::Wait: frames(framesFor(c.seconds)); break;
    case Kind::Press:
    case Kind::Move:
        if (!from) return fail(std::string(c.kind == Kind::Press ? "press" : "move") + " needs X Y or an active object");
        if (c.kind == Kind::Press) input.pressAt(*from); else input.moveTo(*from);
        frame();
        break;
    case Kind::Release:
        if (c.lastMove) input.moveTo(*c.lastMove);   // a flick: the last move and the lift in one frame
        input.release();
        frame();
        break;
    case Kind::Tap:
        if (!from) return fail("no active object \"" + c.from.name + "\"");
        // Press and lift get a frame each, so the game sees the pointer down before it goes up.
        input.pressAt(*from);
        frame();
        input.release();
        frame();
        break;
    case Kind::Drag: {
        // Both ends are resolved before the press, so a failed drag leaves nothing pressed. The
        // end point stays fixed even if its object moves during the drag.
        std::optional<Vec2> to = where(c.to);
        if (!from) return fail("no active object \"" + c.from.name + "\"");
        if (!to) return fail("no active object \"" + c.to.name + "\"");
        input.pressAt(*from);
        frame();
        // At least one step, so the division below is never by zero and the pointer always reaches
        // the end.
        int n = std::max(1, framesFor(c.seconds));
        for (int i = 1; i <= n; ++i) {
            // With n = 4, k runs 0.15, 0.5, 0.85, 1. The count starts at 1 because the press frame
            // already stood at 0.
            float k = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / n);
            input.moveTo(*from + (*to - *from) * k);
            frame();
        }
        input.release();
        frame();
        break;
    }
    case Kind::Click:
    case Kind::Hold:
        if (!from) return fail("no active object \"" + c.from.name + "\"");
        input.pressAt(*from);
        frame();
        // These frames come on top of the press frame, so zero seconds plays out just like a tap.
        frames(framesFor(c.seconds));
        input.release();
        frame();
        break;
    case Kind::Key:
        // F11 is handled here and is not passed on as input; a word that names no navigation key
        // counts as back.
        if (c.word == "F11") { if (Renderer* r = engine_.renderer()) r->setFullscreen(!r->fullscreen()); }
        else if (std::optional<NavKey> key = navKeyNamed(c.word)) input.pressKey(*key);
        else input.pressBack();
        frame();
        break;
    case Kind::Button:
        // An unknown button name presses nothing, but the frame is still played.
        if (std::optional<PadButton> b = padButtonNamed(c.word)) input.pressPad(*b);
        frame();
        break;
    case Kind::Resize: resize(c.width, c.height); break;
    case Kind::Screenshot:
        if (!engine_.screenshot(c.word)) return fail("could not write screenshot " + c.word);
        break;
    case Kind::Finger:
        // The point is read without a check, so a down or move must arrive with coordinates; an
        // object name is not resolved for fingers.
        if (c.word == "down") input.fingerDown(c.finger, *c.from.point);
        else if (c.word == "move") input.fingerMove(c.finger, *c.from.point);
        else input.fingerUp(c.finger);
        frame();
        break;
    case Kind::Inspect: {
        if (c.word == "*") {
            for (SceneObject* o : engine_.world().objects())
                if (o->activeInHierarchy()) out_ << inspect(*o) << '\n';
            // Flushed at once, so a program reading the output need not wait for the buffer to
            // fill.
            out_.flush();
            break;
        }
        SceneObject* obj = engine_.world().findAny(c.word);
        if (!obj) return fail("no object \"" + c.word + "\"");
        out_ << inspect(*obj) << '\n';
        out_.flush();
        break;
    }
    case Kind::Quit: {
        Result r;
        r.quit = true;
        r.line = c.line;
        return r;
    }
    }
    return {};
}

ScriptPlayer::Result ScriptPlayer::run(std::string_view line) {
    Vec2 screen = engine_.view().screenSize();
    ParsedLine p = parseScriptLine(line, int(screen.x), int(screen.y));
    if (!p.error.empty()) { Result r; r.ok = false; r.error = p.error; return r; }
    // A line that holds no command and no error counts as success and plays no frame.
    return p.command ? play(*p.command) : Result{};
}

ScriptPlayer::Result ScriptPlayer::runScript(const std::vector<std::string>& lines) {
    Vec2 screen = engine_.view().screenSize();
    ParsedScript script = parseScript(lines, int(screen.x), int(screen.y));
    // The whole script is parsed before anything is played, so an error in its last line stops it
    // before the first command.
    if (!script.error.empty()) { Result r; r.ok = false; r.line = script.errorLine; r.error = script.error; return r; }
    return play(script.commands);
}

ScriptPlayer::Result ScriptPlayer::play(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        Result r = play(c);
        if (!r.ok || r.quit) return r;
        // The game itself may ask to quit while a command plays; the script then ends there,
        // reported as a quit at that command's line.
        if (engine_.quitRequested()) { r.quit = true; r.line = c.line; return r; }
    }
    return {};
}

} // namespace sj
