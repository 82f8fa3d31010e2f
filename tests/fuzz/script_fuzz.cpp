// Fuzzing the script reader: each input is a script, read for a 1280x720 window. Every command it accepts
// must keep the bounds the player relies on (finite numbers, waits that fit in frames, points within reach).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/internal/script_parse.h"

namespace {
void check(bool ok) { if (!ok) __builtin_trap(); }

void checkPoint(const std::optional<sj::Vec2>& p, float width, float height) {
    if (!p) return;
    check(std::isfinite(p->x) && std::isfinite(p->y));
    check(std::fabs(p->x) <= sj::kScriptReach * width && std::fabs(p->y) <= sj::kScriptReach * height);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i)
        if (data[i] == '\n') lines.emplace_back();
        else lines.back() += static_cast<char>(data[i]);
    sj::ParsedScript script = sj::parseScript(lines, 1280, 720);
    check(script.error.empty() == (script.errorLine == 0));
    float width = 1280, height = 720;
    for (const sj::ScriptCommand& c : script.commands) {
        check(c.line >= 1 && c.line <= static_cast<int>(lines.size()));
        check(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= sj::kMaxScriptSeconds);
        checkPoint(c.from.point, width, height);
        checkPoint(c.to.point, width, height);
        checkPoint(c.lastMove, width, height);
        if (c.kind == sj::ScriptCommand::Kind::Resize) {
            check(c.width >= 1 && c.width <= sj::kMaxWindowSide && c.height >= 1 && c.height <= sj::kMaxWindowSide);
            width = float(c.width);
            height = float(c.height);
        }
    }
    return 0;
}
