// The rating prompt: counts its own starts across runs and on every 25th opens the rating panel, unless the
// privacy panel is up at that start. Yes goes through the grown-ups' gate (the flag is stored once it is passed), no closes, the toggle stops or resumes it.
#include "ads/RatingPrompt.h"
#include <utility>
#include "ads/StartCounter.h"
#include "ads/ToggleState.h"
#include "common/names.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "shell/ParentGate.h"

void RatingPrompt::start() {
    panel->setActive(false);
    starts_ = prefs().has(keys::ratingStarts) ? storedStartCount(prefs(), keys::ratingStarts) : 0;
    rated_ = prefs().has(keys::rated);
    countStart();
}

void RatingPrompt::countStart() {
    starts_ += 1;
    prefs().setInt(keys::ratingStarts, starts_);
    due_ = !rated_ && starts_ % startsBetweenPrompts == 0;
}

// Decided in the first frame, when every panel of the scene has made its own start decision: one panel
// per start, so a start that shows the privacy panel leaves the prompt to the next start that is due.
void RatingPrompt::update() {
    if (!std::exchange(due_, false)) return;
    if (!(panelFirst && panelFirst->activeInHierarchy())) panel->setActive(true);
}

// Yes hands over to the grown-ups' gate; the flag is stored only once the gate lets the store page open,
// and a gate closed without the right answer leaves everything as no does.
void RatingPrompt::rateNow() {
    panel->setActive(false);
    ParentGate::current().ask(storeUrl(), ParentGate::Destination::appStore, [&store = prefs()] { store.setInt(keys::rated, 1); });
}

void RatingPrompt::notNow() { panel->setActive(false); }

void RatingPrompt::dontAskChanged() {
    if (toggleIsOn(*dontAskToggle)) prefs().setInt(keys::rated, 1);
    else prefs().deleteKey(keys::rated);
}

// The app's own store page; a build for another store starts the app with its own address.
std::string RatingPrompt::storeUrl() const {
    const std::string& given = engine().settings().storeUrl;
    return given.empty() ? defaultStoreUrl : given;
}

void RatingPrompt::reflect(sj::ClassBuilder<RatingPrompt>& reg) {
    reg.field("panel", &RatingPrompt::panel)
        .field("dontAskToggle", &RatingPrompt::dontAskToggle)
        .field("panelFirst", &RatingPrompt::panelFirst)
        .handler("rateNow", &RatingPrompt::rateNow)
        .handler("notNow", &RatingPrompt::notNow)
        .handler("dontAskChanged", &RatingPrompt::dontAskChanged);
}

SJ_REGISTER(RatingPrompt)
