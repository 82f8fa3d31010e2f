// Script commands: wait, press, move, release, tap, drag, click, hold, resize, screenshot, inspect, quit.
// A drag moves like a finger: it starts and ends slowly (sine in-out), so a held piece settles under it.
#include "platform/script_player.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <ostream>
#include <sstream>
#include "platform/ads.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/object.h"
#include "platform/view.h"
#include "platform/world.h"

namespace sj {

ScriptPlayer::ScriptPlayer(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

void ScriptPlayer::frame() { engine_.frame(frameTime); }
void ScriptPlayer::frames(int n) { for (int i = 0; i < n; ++i) frame(); }

std::optional<Vec2> ScriptPlayer::pointOf(std::string_view target) const {
    std::string t(target);
    if (auto comma = t.find(','); comma != std::string::npos) {
        try { return Vec2{std::stof(t.substr(0, comma)), std::stof(t.substr(comma + 1))}; }
        catch (const std::exception&) { return std::nullopt; }
    }
    // The test ad page's close control, while the page is up: scripts close an interstitial like a parent.
    AdOverlay& ads = engine_.adOverlay();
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
    if (Renderer* r = engine_.renderer()) r->setWindowSize(width, height);
    engine_.view().resize(width, height);
    frame();
}

std::string ScriptPlayer::inspect(SceneObject& o) const {
    Vec3 p = o.position(), s = o.lossyScale();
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
    if (Control* c = o.control())
        j["control"] = {{"interactable", c->interactable}, {"enabled", c->enabled}, {"isOn", c->isOn}, {"fill", c->fill()}};
    return j.dump();
}

static int framesFor(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds / ScriptPlayer::frameTime))); }

ScriptPlayer::Result ScriptPlayer::run(std::string_view lineView) {
    std::string line(lineView.substr(0, lineView.find('#')));
    std::istringstream in(line);
    std::string cmd;
    if (!(in >> cmd)) return {};
    Input& input = engine_.input();
    auto fail = [](std::string why) { Result r; r.ok = false; r.error = std::move(why); return r; };
    auto target = [&](std::string& name, std::optional<Vec2>& at) {
        if (!(in >> name)) return false;
        at = pointOf(name);
        return at.has_value();
    };
    std::string a, b;
    std::optional<Vec2> pa, pb;
    if (cmd == "wait") {
        double s;
        if (!(in >> s)) return fail("wait needs seconds");
        frames(framesFor(s));
    } else if (cmd == "press" || cmd == "move") {
        // X Y in screen pixels, or the name of an object or control (its centre).
        std::string first, second;
        in >> first;
        std::optional<Vec2> p = (in >> second) ? pointOf(first + "," + second) : pointOf(first);
        if (!p) return fail(cmd + " needs X Y or an active object");
        if (cmd == "press") input.pressAt(*p); else input.moveTo(*p);
        frame();
    } else if (cmd == "release") {
        float x, y;
        if (in >> x >> y) input.moveTo({x, y});   // a flick: the last move and the lift in one frame
        input.release();
        frame();
    } else if (cmd == "tap") {
        if (!target(a, pa)) return fail("no active object \"" + a + "\"");
        input.pressAt(*pa);
        frame();
        input.release();
        frame();
    } else if (cmd == "drag") {
        if (!target(a, pa)) return fail("no active object \"" + a + "\"");
        if (!target(b, pb)) return fail("no active object \"" + b + "\"");
        double s = 0.5;
        in >> s;
        input.pressAt(*pa);
        frame();
        int n = std::max(1, framesFor(s));
        for (int i = 1; i <= n; ++i) {
            float k = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / n);
            input.moveTo(*pa + (*pb - *pa) * k);
            frame();
        }
        input.release();
        frame();
    } else if (cmd == "click" || cmd == "hold") {
        if (!target(a, pa)) return fail("no active object \"" + a + "\"");
        double s = 0;
        if (cmd == "hold" && !(in >> s)) return fail("hold needs seconds");
        input.pressAt(*pa);
        frame();
        frames(framesFor(s));
        input.release();
        frame();
    } else if (cmd == "key") {
        if (!(in >> a)) return fail("key needs a name: Escape, Back or F11");
        if (a == "Escape" || a == "Back") input.pressBack();
        else if (a == "F11" && engine_.renderer()) engine_.renderer()->setFullscreen(!engine_.renderer()->fullscreen());
        else if (a != "F11") return fail("unknown key \"" + a + "\" (Escape, Back or F11)");
        frame();
    } else if (cmd == "resize") {
        int w = 0, h = 0;
        if (!(in >> w >> h) || w <= 0 || h <= 0) return fail("resize needs a width and a height in pixels");
        resize(w, h);
    } else if (cmd == "screenshot") {
        if (!(in >> a)) return fail("screenshot needs a file");
        if (!engine_.screenshot(a)) return fail("could not write screenshot " + a);
    } else if (cmd == "inspect") {
        if (!(in >> a)) return fail("inspect needs a name");
        SceneObject* obj = engine_.world().findAny(a);
        if (!obj) return fail("no object \"" + a + "\"");
        out_ << inspect(*obj) << '\n';
        out_.flush();
    } else if (cmd == "quit") {
        Result r;
        r.quit = true;
        return r;
    } else {
        return fail("unknown command \"" + cmd + "\"");
    }
    return {};
}

ScriptPlayer::Result ScriptPlayer::runScript(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        Result r = run(lines[i]);
        r.line = static_cast<int>(i + 1);
        if (!r.ok || r.quit) return r;
        if (engine_.quitRequested()) { r.quit = true; return r; }
    }
    return {};
}

} // namespace sj
