// The rating prompt: counts its own starts across runs and on every 25th opens the rating panel.
// Yes stores the flag and opens the store page, no just closes, the toggle stops or resumes the asking.
#include "ads/ocena.h"
#include <cstdlib>
#include "ads/startCount.h"
#include "ads/toggleState.h"
#include "platform/engine.h"
#include "platform/store.h"

void ocena::start() {
    panelOcena->setActive(false);
    lpStartGame = prefs().has(countKey) ? storedStartCount(prefs(), countKey) : 0;
    ocenione = prefs().has(ratedKey);
    checkOcena();
}

void ocena::checkOcena() {
    lpStartGame += 1;
    prefs().setInt(countKey, lpStartGame);
    if (!ocenione && lpStartGame % startsBetweenPrompts == 0) panelOcena->setActive(true);
}

void ocena::ocenaYes() {
    panelOcena->setActive(false);
    prefs().setInt(ratedKey, 1);
    engine().openUrl(storeUrl());
}

void ocena::ocenaNo() { panelOcena->setActive(false); }

void ocena::ocenShow() {
    if (toggleIsOn(*toggleShow)) prefs().setInt(ratedKey, 1);
    else prefs().deleteKey(ratedKey);
}

std::string ocena::storeUrl() {
    const char* url = std::getenv("SJ_STORE_URL");
    return url && *url ? url : defaultStoreUrl;
}

void ocena::reflect(sj::ClassBuilder<ocena>& reg) {
    reg.field("panelOcena", &ocena::panelOcena)
        .field("toggleShow", &ocena::toggleShow)
        .handler("ocenaYes", &ocena::ocenaYes)
        .handler("ocenaNo", &ocena::ocenaNo)
        .handler("ocenShow", &ocena::ocenShow);
}

SJ_REGISTER(ocena)
