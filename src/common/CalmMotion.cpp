// The choice is made again at every scene start, so a changed option holds from the next screen on; the log
// says which motion the screens play with at the first scene and again whenever it changes.
#include "common/CalmMotion.h"
#include <optional>
#include "common/names.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace {
struct CalmMotionSaid { std::optional<bool> calm; };
}

bool CalmMotion::wanted(sj::Engine& engine) {
    const sj::PrefStore& prefs = engine.prefs();
    return prefs.has(keys::calmMotion) || (engine.settings().calmMotion && !prefs.has(keys::livelyMotion));
}

void CalmMotion::awake() {
    bool calm = wanted(engine());
    engine().setCalmMotion(calm);
    std::optional<bool>& said = engine().runState<CalmMotionSaid>().calm;
    if (said == calm) return;
    said = calm;
    log(calm ? logs::calmMotionOn : logs::calmMotionOff);
}

SJ_REGISTER(CalmMotion)
