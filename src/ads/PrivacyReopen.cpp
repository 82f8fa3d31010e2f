// Opens the privacy panel on request: the panel first, so its switch's own handler is live when the
// switch is set to the stored choice.
#include "ads/PrivacyReopen.h"
#include "common/names.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/store.h"

void PrivacyReopen::open() {
    panel->setActive(true);
    engine().controls().setToggle(*dontShowToggle, prefs().has(keys::privacyHidden));
}

SJ_REGISTER(PrivacyReopen)
