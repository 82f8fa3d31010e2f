// The privacy panel's start decision: the first panel start of a run keeps it shown unless the player
// switched "do not show again" on; every later start, or a stored switch, hides it at once.
#include "ads/PrivacyPanel.h"
#include "ads/AdRunFlags.h"
#include "common/names.h"
#include "platform/engine.h"
#include "platform/store.h"

void PrivacyPanel::start() {
    bool& decided = engine().runState<AdRunFlags>().privacyDecided;
    bool firstStart = !decided;
    decided = true;
    if (firstStart && !prefs().has(keys::privacyHidden)) return;
    object().setActive(false);
}

SJ_REGISTER(PrivacyPanel)
