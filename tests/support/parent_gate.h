// Reading the grown-ups' gate like a parent: the sum its question asks and the keypad's keys found by the
// text they show, so tests can pass the gate, miss it, or check what it offers.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "support/game.h"

namespace sj::test {

bool gateUp(Game& game);
std::pair<int, int> gateAddends(Game& game);       // the two numbers "gateQuestion" shows
int gateSum(Game& game);
std::vector<std::string> gateKeys(Game& game);     // every pressable control of the gate's keypad, by name
std::string gateKeyShowing(Game& game, const std::string& text);   // the key whose text is `text`
void typeOnGate(Game& game, const std::string& digits);            // clicks each digit's key, then "="
void passGate(Game& game);                         // reads the question like a parent, then types the sum
void missGate(Game& game);                         // reads the question, then types a number one off the sum

} // namespace sj::test
