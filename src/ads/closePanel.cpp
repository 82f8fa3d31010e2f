// Registers the close handler and the panel it hides.
// Scenes bind a close button's click to "close".
#include "ads/closePanel.h"

void closePanel::reflect(sj::ClassBuilder<closePanel>& reg) {
    reg.field("panel", &closePanel::panel).handler("close", &closePanel::close);
}

SJ_REGISTER(closePanel)
