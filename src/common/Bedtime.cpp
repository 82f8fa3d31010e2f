// The parents' bedtime: the stored limit, read with its damage check, and the session's count, held by the
// engine for the run (never stored), so a new start of the game is a new session.
#include "common/Bedtime.h"
#include <algorithm>
#include <utility>
#include "common/names.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {
struct Session {
    int finished = 0;
    bool damageLogged = false;   // a damaged limit is told once a run, however often it is read
};
} // namespace

namespace bedtime {

int limit(sj::Engine& engine) {
    const sj::PrefStore& store = engine.prefs();
    if (!store.has(keys::playLimit)) return 0;
    int32_t value = store.getInt(keys::playLimit);
    if (std::find(counts::bedtimeLimits.begin(), counts::bedtimeLimits.end(), value) != counts::bedtimeLimits.end()) return value;
    if (!std::exchange(engine.runState<Session>().damageLogged, true))
        sj::logLine(std::string(keys::playLimit) + " holds " + std::to_string(value) + "; no bedtime");
    return 0;
}

void setLimit(sj::Engine& engine, int pictures) {
    if (pictures == 0) engine.prefs().deleteKey(keys::playLimit);
    else engine.prefs().setInt(keys::playLimit, pictures);
}

void countFinished(sj::Engine& engine) { ++engine.runState<Session>().finished; }

bool reached(sj::Engine& engine) {
    int pictures = limit(engine);
    return pictures > 0 && engine.runState<Session>().finished >= pictures;
}

void goOn(sj::Engine& engine) { engine.runState<Session>().finished = 0; }

} // namespace bedtime
