// Compiled only by the test game_code_cannot_reach_engine_internals, as game code is: a public engine header
// followed by an internal one must stop the build with the guard's message.
#include "platform/registry.h"
#include "platform/internal/renderer.h"
