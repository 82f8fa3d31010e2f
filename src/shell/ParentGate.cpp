// The grown-ups' gate: a new sum each time it opens, the answer that opens the address, and the short
// shut-out after repeated misses, timed in game time so that it holds while the panel is closed.
#include "shell/ParentGate.h"
#include <utility>
#include "platform/engine.h"
#include "platform/random.h"

namespace {
sj::Control& controlOf(const sj::ObjRef& obj, const char* field) {
    sj::Control* control = obj->control();
    if (!control) throw sj::NullReference(std::string("no control on the gate's ") + field);
    return *control;
}
} // namespace

// Hidden from the first moment: the panel appears only when something asks.
void ParentGate::awake() {
    instance = &object();
    object().setActive(false);
}

void ParentGate::ask(std::string url, std::function<void()> onPassed) {
    request_ = {std::move(url), std::move(onPassed)};
    askedAt_ = engine().time();
    newQuestion();
    showLock();
    object().setActive(true);
}

// The shut-out may end while the panel is up: the answers come back at once.
void ParentGate::update() { showLock(); }

void ParentGate::answer(int slot) {
    if (locked()) return;
    // A child's burst of taps lands before anyone could have read the question.
    if (slot != rightSlot_ || engine().time() - askedAt_ < readingSeconds) { miss(); return; }
    missesInARow_ = 0;
    Request passed = std::exchange(request_, {});
    close();
    if (passed.url.empty()) { log("parent gate passed with no address to open"); return; }
    if (passed.onPassed) passed.onPassed();
    engine().openUrl(passed.url);
}

// The count starts again once the gate has shut, so the next shut-out needs three new misses.
void ParentGate::miss() {
    if (!locked() && ++missesInARow_ >= missesToLock) {
        missesInARow_ = 0;
        lockedUntil_ = engine().time() + lockSeconds;
    }
    close();
}

void ParentGate::close() {
    request_ = {};
    object().setActive(false);
}

// Two addends, the sum in one random slot and near, distinct wrong answers in the others. The same question
// twice in a row is avoided, so the place and the number a child saw last time are no guide.
void ParentGate::newQuestion() {
    sj::Random& random = engine().random();
    int first = random.range(smallestAddend, largestAddend), second = random.range(smallestAddend, largestAddend);
    if (first == firstAddend_ && second == secondAddend_) second = second == largestAddend ? smallestAddend : second + 1;
    firstAddend_ = first;
    secondAddend_ = second;
    int sum = first + second;

    std::vector<int> offsets;
    for (int d = 1; d <= furthestWrongAnswer; ++d) offsets.insert(offsets.end(), {-d, d});
    for (int i = 0; i < answerCount - 1; ++i)
        std::swap(offsets[i], offsets[random.range(i, static_cast<int>(offsets.size()) - 1)]);
    rightSlot_ = random.range(0, answerCount - 1);
    for (int slot = 0, wrong = 0; slot < answerCount; ++slot) {
        int shown = slot == rightSlot_ ? sum : sum + offsets[wrong++];
        controlOf(elementOf(answers, slot, "answers"), "answers").text = std::to_string(shown);
    }
    controlOf(question, "question").text = std::to_string(first) + " + " + std::to_string(second);
}

// While shut, the answers look disabled and the note says why; the close control still works.
void ParentGate::showLock() {
    bool shut = locked();
    for (int slot = 0; slot < answerCount; ++slot) controlOf(elementOf(answers, slot, "answers"), "answers").interactable = !shut;
    lockedNote->setActive(shut);
}

bool ParentGate::locked() const { return engine().time() < lockedUntil_; }

void ParentGate::reflect(sj::ClassBuilder<ParentGate>& reg) {
    reg.field("question", &ParentGate::question).field("answers", &ParentGate::answers).field("lockedNote", &ParentGate::lockedNote);
    reg.handler("answer", &ParentGate::answer).handler("miss", &ParentGate::miss).handler("close", &ParentGate::close);
}

SJ_REGISTER(ParentGate)
