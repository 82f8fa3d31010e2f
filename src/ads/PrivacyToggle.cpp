// The privacy panel's "do not show again" toggle: on stores the hide flag, off deletes it, so the
// panel shows once per run again.
#include "ads/PrivacyToggle.h"
#include "ads/ToggleState.h"
#include "common/names.h"
#include "platform/store.h"

void PrivacyToggle::changed() {
    if (toggleIsOn(object())) prefs().setInt(keys::privacyHidden, 1);
    else prefs().deleteKey(keys::privacyHidden);
}

void PrivacyToggle::reflect(sj::ClassBuilder<PrivacyToggle>& reg) { reg.handler("changed", &PrivacyToggle::changed); }

SJ_REGISTER(PrivacyToggle)
