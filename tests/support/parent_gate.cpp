// Reading the grown-ups' gate: the question's two numbers and the answers' numbers, parsed from the texts
// the controls show; a text that is no number fails the test that reads it.
#include "support/parent_gate.h"
#include <gtest/gtest.h>
#include <cstdio>

namespace sj::test {

namespace {
std::string textOf(Game& game, const std::string& name) {
    Control* c = game.get(name).control();
    if (!c) ADD_FAILURE() << name << " has no control";
    return c ? c->text : std::string();
}

int number(const std::string& text) {
    try { return std::stoi(text); }
    catch (const std::exception&) { ADD_FAILURE() << "not a number: \"" << text << "\""; return -1; }
}
} // namespace

std::string gateAnswerName(int slot) { return "gateAnswer" + std::to_string(slot); }

bool gateUp(Game& game) { return game.get("parentGate").activeInHierarchy(); }

std::pair<int, int> gateAddends(Game& game) {
    std::string question = textOf(game, "gateQuestion");
    int first = 0, second = 0;
    char rest = 0;
    if (std::sscanf(question.c_str(), "%d + %d%c", &first, &second, &rest) != 2)
        ADD_FAILURE() << "the question is no sum of two numbers: \"" << question << "\"";
    return {first, second};
}

int gateSum(Game& game) {
    auto [first, second] = gateAddends(game);
    return first + second;
}

std::vector<int> gateAnswerNumbers(Game& game) {
    std::vector<int> numbers;
    for (int slot = 0; slot < gateAnswers; ++slot) numbers.push_back(number(textOf(game, gateAnswerName(slot))));
    return numbers;
}

namespace {
std::string answerWhere(Game& game, bool right) {
    int sum = gateSum(game);
    std::vector<int> numbers = gateAnswerNumbers(game);
    for (int slot = 0; slot < gateAnswers; ++slot)
        if ((numbers[slot] == sum) == right) return gateAnswerName(slot);
    ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " answer on the gate";
    return gateAnswerName(0);
}
} // namespace

std::string rightGateAnswer(Game& game) { return answerWhere(game, true); }
std::string wrongGateAnswer(Game& game) { return answerWhere(game, false); }

void passGate(Game& game) {
    game.wait(1.0);   // a grown-up reads the sum in a second
    game.click(rightGateAnswer(game));
}

} // namespace sj::test
