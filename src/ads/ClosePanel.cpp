// Registers the close handler and the panel it hides.
// Scenes bind a close button's click to "close".
#include "ads/ClosePanel.h"

SJ_REGISTER(ClosePanel)
