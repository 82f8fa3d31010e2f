// Reading the grown-ups' gate: the question's two numbers parsed from its text, and the keys found by the
// text they show, so a key that shows one digit and enters another fails the test that uses it.
#include "support/parent_gate.h"
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/world.h"

namespace sj::test {

namespace {
std::string textOf(Game& game, const std::string& name) {
    Control* c = game.get(name).control();
    if (!c) ADD_FAILURE() << name << " has no control";
    return c ? c->text : std::string();
}
} // namespace

bool gateUp(Game& game) { return game.get("parentGate").activeInHierarchy(); }

std::pair<int, int> gateAddends(Game& game) {
    std::string question = textOf(game, "gateQuestion");
    int first = 0, second = 0;
    char rest = 0;
    if (std::sscanf(question.c_str(), "%d + %d =%c", &first, &second, &rest) != 2)
        ADD_FAILURE() << "the question is no sum of two numbers: \"" << question << "\"";
    return {first, second};
}

int gateSum(Game& game) {
    auto [first, second] = gateAddends(game);
    return first + second;
}

std::vector<std::string> gateKeys(Game& game) {
    std::vector<std::string> keys;
    for (SceneObject* o : game.engine().world().objects()) {
        Control* c = o->control();
        if (c && c->kind == ControlKind::Button && o->parent() == &game.get("parentGate") && o->name() != "gateClose")
            keys.push_back(o->name());
    }
    return keys;
}

std::string gateKeyShowing(Game& game, const std::string& text) {
    for (const std::string& key : gateKeys(game))
        if (textOf(game, key) == text) return key;
    ADD_FAILURE() << "no key of the gate shows \"" << text << "\"";
    return "gateClose";
}

void typeOnGate(Game& game, const std::string& digits) {
    for (char d : digits) game.click(gateKeyShowing(game, std::string(1, d)));
    game.click(gateKeyShowing(game, "="));
}

void passGate(Game& game) {
    game.wait(1.0);   // a grown-up reads the sum in a second
    typeOnGate(game, std::to_string(gateSum(game)));
}

void missGate(Game& game) {
    game.wait(1.0);
    typeOnGate(game, std::to_string(gateSum(game) + 1));
}

} // namespace sj::test
