// Compiled only by the test game_code_cannot_reach_json, under the game's include setting: a game header
// followed by the JSON library must stop the build with the guard's message (tools/no-json).
#include "platform/registry.h"
#include <nlohmann/json.hpp>
