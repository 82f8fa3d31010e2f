// The one-switch step setting: the next choice stored, the stored step in the button's words, its seconds
// written with the language's decimal mark.
#include "shell/SwitchStepSetting.h"
#include "common/names.h"
#include "common/SwitchStep.h"
#include "platform/engine.h"
#include "platform/texts.h"

void SwitchStepSetting::next() {
    switchStep::setTenths(engine(), switchStep::nextChoice(switchStep::tenths(engine())));
    showSetting();
}

// Whole seconds without a decimal: "2 s", "1.5 s" (or "1,5 s").
void SwitchStepSetting::showSetting() {
    int tenths = switchStep::tenths(engine());
    std::string seconds = std::to_string(tenths / 10);
    if (tenths % 10) seconds += engine().texts().get(textKeys::decimalMark) + std::to_string(tenths % 10);
    std::string shown = engine().texts().resolve(text);
    if (size_t at = shown.find("{s}"); at != std::string::npos) shown.replace(at, 3, seconds);
    button->controlOrThrow().text = shown;
}

void SwitchStepSetting::reflect(sj::ClassBuilder<SwitchStepSetting>& reg) {
    reg.field("button", &SwitchStepSetting::button).field("text", &SwitchStepSetting::text);
    reg.handler("next", &SwitchStepSetting::next);
}

SJ_REGISTER(SwitchStepSetting)
