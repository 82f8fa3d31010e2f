// The program's entry: reads the command line, opens the store and the engine, then runs either the window
// loop (one frame per host tick) or the headless scripted player with its fixed 1/60 s frames.
#pragma once

namespace sj {
int runApp(int argc, char** argv);
}
