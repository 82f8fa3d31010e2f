// Starry Jigsaw: a picture jigsaw game for small children.
// Everything happens in the engine layer's app loop; the game's components register themselves.
#include "platform/app.h"

int main(int argc, char** argv) { return sj::runApp(argc, argv); }
