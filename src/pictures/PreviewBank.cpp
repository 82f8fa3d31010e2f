// Registers the preview bank so the album scene can carry it.
#include "pictures/PreviewBank.h"

SJ_REGISTER(PreviewBank)
