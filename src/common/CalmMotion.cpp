// The choice is made again at every scene start, so a changed option holds from the next screen on.
#include "common/CalmMotion.h"
#include "common/names.h"
#include "platform/engine.h"
#include "platform/store.h"

bool CalmMotion::wanted(sj::Engine& engine) {
    const sj::PrefStore& prefs = engine.prefs();
    return prefs.has(keys::calmMotion) || (engine.settings().calmMotion && !prefs.has(keys::livelyMotion));
}

void CalmMotion::awake() { engine().setCalmMotion(wanted(engine())); }

SJ_REGISTER(CalmMotion)
