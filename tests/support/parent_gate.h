// Reading the grown-ups' gate like a parent: the sum its question asks and the answer buttons that show
// it or not, so tests can pass the gate, miss it, or check what it offers.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "support/game.h"

namespace sj::test {

inline constexpr int gateAnswers = 4;
std::string gateAnswerName(int slot);              // "gateAnswer0" to "gateAnswer3"
bool gateUp(Game& game);
std::pair<int, int> gateAddends(Game& game);       // the two numbers "gateQuestion" shows
int gateSum(Game& game);
std::vector<int> gateAnswerNumbers(Game& game);    // the number each answer button shows, by slot
std::string rightGateAnswer(Game& game);           // the name of the button that shows the sum
std::string wrongGateAnswer(Game& game);           // the name of the first button that does not
void passGate(Game& game);                         // reads the question like a parent, then taps the sum

} // namespace sj::test
