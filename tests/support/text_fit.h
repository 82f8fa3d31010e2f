// Whether a text fits its control as the game draws it: the text measured in the game font at the
// control's font size on this screen, against the control's rectangle.
#pragma once
#include <string>
#include "support/game.h"

namespace sj::test {

// An empty answer when `text` fits the control `name`; otherwise what overflows, for the failure message.
std::string overflowOf(Game& game, const std::string& name, const std::string& text);

} // namespace sj::test
