// The bedtime setting: the gate before the choice, the stored limit in the button's words.
#include "shell/BedtimeSetting.h"
#include "common/Bedtime.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "shell/ParentGate.h"

// Start-up hides the choices and writes the stored limit on the button; choose() stores a new
// limit, then does the same two steps, so the button shows what bedtime::limit returns, not the
// argument.
void BedtimeSetting::start() {
    choices->setActive(false);
    showSetting();
}

void BedtimeSetting::askToChange() {
    // The panel opens only from the callback handed to the gate; choose() itself does not ask
    // again.
    ParentGate::current().ask({}, ParentGate::Destination::bedtime, [this] { choices->setActive(true); });
}

void BedtimeSetting::choose(int pictures) {
    bedtime::setLimit(engine(), pictures);
    closeChoices();
    showSetting();
}

void BedtimeSetting::closeChoices() { choices->setActive(false); }

void BedtimeSetting::showSetting() {
    int pictures = bedtime::limit(engine());
    std::string text = engine().texts().resolve(pictures == 0 ? offText : limitText);
    // Replaces only the first "{n}", three characters long: with a limit of 10 it becomes "10",
    // and a text without it stays unchanged.
    if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(pictures));
    button->controlOrThrow().text = text;
}

void BedtimeSetting::reflect(sj::ClassBuilder<BedtimeSetting>& reg) {
    reg.field("button", &BedtimeSetting::button).field("choices", &BedtimeSetting::choices)
        .field("offText", &BedtimeSetting::offText).field("limitText", &BedtimeSetting::limitText);
    reg.handler("askToChange", &BedtimeSetting::askToChange).handler("choose", &BedtimeSetting::choose)
        .handler("closeChoices", &BedtimeSetting::closeChoices);
}

SJ_REGISTER(BedtimeSetting)
