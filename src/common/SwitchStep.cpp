// The one-switch step in the store: read with its range check, written as chosen, and the option's order
// of choices.
#include "common/SwitchStep.h"
#include <string>
#include "common/names.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace switchStep {

int tenths(sj::Engine& engine) {
    const sj::PrefStore& store = engine.prefs();
    if (!store.has(keys::switchStep)) return counts::switchStepTenths;
    int32_t value = store.getInt(keys::switchStep);
    if (value >= counts::fewestSwitchStepTenths && value <= counts::mostSwitchStepTenths) return value;
    sj::logLine("Switch step of " + std::to_string(value) + " tenths of a second is out of range (" +
                std::to_string(counts::fewestSwitchStepTenths) + " to " + std::to_string(counts::mostSwitchStepTenths) +
                "): the ring keeps its usual step");
    return counts::switchStepTenths;
}

void setTenths(sj::Engine& engine, int tenths) { engine.prefs().setInt(keys::switchStep, tenths); }

// A stored step between two choices moves on to the next choice above it.
int nextChoice(int tenths) {
    int next = (tenths / counts::switchStepChoiceTenths + 1) * counts::switchStepChoiceTenths;
    return next > counts::mostSwitchStepTenths ? counts::fewestSwitchStepTenths : next;
}

} // namespace switchStep
