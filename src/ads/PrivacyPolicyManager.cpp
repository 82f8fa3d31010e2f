// The privacy panel's start decision: the first panel start of a run keeps it shown unless the player
// switched "do not show again" on; every later start, or a stored switch, hides it at once.
#include "ads/PrivacyPolicyManager.h"
#include "ads/dataPolicy.h"
#include "platform/store.h"

void PrivacyPolicyManager::start() {
    if (!prefs().has(hideKey) && !dataPolicy::isStarted) {
        dataPolicy::isStarted = true;
        return;
    }
    object().setActive(false);
    dataPolicy::isStarted = true;
}

SJ_REGISTER(PrivacyPolicyManager)
