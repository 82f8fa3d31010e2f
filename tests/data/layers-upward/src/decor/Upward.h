// A decoration that reaches up into the puzzle folder: the layer check must refuse it.
#include "puzzle/Board.h"
