// The privacy panel's start decision: the first panel start of a run keeps it shown unless the player
// switched "do not show again" on; every later start, or a stored switch, hides it at once.
#include "ads/PrivacyPanel.h"
#include "ads/RunAdFlags.h"
#include "common/names.h"
#include "platform/store.h"

void PrivacyPanel::start() {
    if (!prefs().has(keys::privacyHidden) && !RunAdFlags::privacyDecided) {
        RunAdFlags::privacyDecided = true;
        return;
    }
    object().setActive(false);
    RunAdFlags::privacyDecided = true;
}

SJ_REGISTER(PrivacyPanel)
