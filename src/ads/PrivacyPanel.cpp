// The privacy panel's start decision: the first decision of a run shows the panel unless the player
// switched "do not show again" on; every later start, or a stored switch, keeps it hidden.
#include "ads/PrivacyPanel.h"
#include "ads/AdRunFlags.h"
#include "common/names.h"
#include "platform/engine.h"
#include "platform/store.h"

void PrivacyPanel::start() {
    bool& decided = engine().runState<AdRunFlags>().privacyDecided;
    bool firstStart = !decided;
    decided = true;
    panel->setActive(firstStart && !prefs().has(keys::privacyHidden));
}

SJ_REGISTER(PrivacyPanel)
