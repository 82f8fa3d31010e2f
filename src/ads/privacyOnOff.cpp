// The privacy panel's "do not show again" toggle: on stores the hide flag, off deletes it, so the
// panel shows once per run again.
#include "ads/privacyOnOff.h"
#include "ads/PrivacyPolicyManager.h"
#include "ads/toggleState.h"
#include "platform/store.h"

void privacyOnOff::PrivacyChange() {
    if (toggleIsOn(object())) prefs().setInt(PrivacyPolicyManager::hideKey, 1);
    else prefs().deleteKey(PrivacyPolicyManager::hideKey);
}

void privacyOnOff::reflect(sj::ClassBuilder<privacyOnOff>& reg) { reg.handler("PrivacyChange", &privacyOnOff::PrivacyChange); }

SJ_REGISTER(privacyOnOff)
