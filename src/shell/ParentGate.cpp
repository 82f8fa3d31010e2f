// The grown-ups' gate: a new sum each time it opens, the keypad entry that opens the address, and the
// growing shut-out after sets of misses, timed in game time so that it holds while the panel is closed.
#include "shell/ParentGate.h"
#include <algorithm>
#include <utility>
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/texts.h"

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

void ParentGate::ask(std::string url, Destination destination, std::function<void()> onPassed) {
    request_ = {std::move(url), std::move(onPassed)};
    askedAt_ = engine().time();
    controlOf(line, "line").text = engine().texts().resolve(lineFor(destination));
    newQuestion();
    showLock();
    object().setActive(true);
}

// The shut-out may end while the panel is up: the keys come back at once.
void ParentGate::update() { showLock(); }

// A child's burst of taps lands before anyone could have read the question; a third digit is no answer.
void ParentGate::digit(int value) {
    if (locked()) return;
    if (tooSoon() || value < 0 || value > 9 || static_cast<int>(entered_.size()) >= longestEntry) { miss(); return; }
    entered_ += static_cast<char>('0' + value);
    showEntry();
}

void ParentGate::enter() {
    if (locked()) return;
    if (tooSoon() || entered_ != std::to_string(first_ + second_)) { miss(); return; }
    missesInARow_ = 0;
    locksInARow_ = 0;
    Request passed = std::exchange(request_, {});
    close();
    if (passed.url.empty() && !passed.onPassed) { log("parent gate passed with no address to open"); return; }
    if (passed.onPassed) passed.onPassed();
    if (!passed.url.empty()) engine().openUrl(passed.url);
}

// Each set of misses shuts the gate twice as long as the one before; only a passed gate starts again at
// the first shut-out. The misses are counted anew after each shut-out.
void ParentGate::miss() {
    if (!locked() && ++missesInARow_ >= missesToLock) {
        missesInARow_ = 0;
        lockedUntil_ = engine().time() + firstLockSeconds * (1 << std::min(locksInARow_, longestLockDoublings));
        ++locksInARow_;
    }
    close();
}

void ParentGate::close() {
    request_ = {};
    entered_.clear();
    object().setActive(false);
}

// A two-digit and a one-digit number; the same question twice in a row is avoided, so the answer a child
// saw last time is no guide.
void ParentGate::newQuestion() {
    sj::Random& random = engine().random();
    int first = random.range(smallestFirst, largestFirst), second = random.range(smallestSecond, largestSecond);
    if (first == first_ && second == second_) second = second == largestSecond ? smallestSecond : second + 1;
    first_ = first;
    second_ = second;
    entered_.clear();
    controlOf(question, "question").text = std::to_string(first) + " + " + std::to_string(second) + " =";
    showEntry();
}

void ParentGate::showEntry() { controlOf(entry, "entry").text = entered_.empty() ? "?" : entered_; }

// While shut, the keys look disabled and the note says why; the close control still works.
void ParentGate::showLock() {
    bool shut = locked();
    for (size_t k = 0; k < keys.size(); ++k) controlOf(elementOf(keys, static_cast<long>(k), "keys"), "keys").interactable = !shut;
    lockedNote->setActive(shut);
}

const std::string& ParentGate::lineFor(Destination destination) const {
    switch (destination) {
    case Destination::appStore: return appStoreLine;
    case Destination::bedtime: return bedtimeLine;
    case Destination::photos: return photosLine;
    case Destination::webPage: break;
    }
    return webPageLine;
}

bool ParentGate::locked() const { return engine().time() < lockedUntil_; }
bool ParentGate::tooSoon() const { return engine().time() - askedAt_ < readingSeconds; }

void ParentGate::reflect(sj::ClassBuilder<ParentGate>& reg) {
    reg.field("question", &ParentGate::question).field("entry", &ParentGate::entry).field("line", &ParentGate::line)
        .field("keys", &ParentGate::keys).field("lockedNote", &ParentGate::lockedNote)
        .field("webPageLine", &ParentGate::webPageLine).field("appStoreLine", &ParentGate::appStoreLine)
        .field("bedtimeLine", &ParentGate::bedtimeLine).field("photosLine", &ParentGate::photosLine);
    reg.handler("digit", &ParentGate::digit).handler("enter", &ParentGate::enter).handler("miss", &ParentGate::miss)
        .handler("close", &ParentGate::close);
}

SJ_REGISTER(ParentGate)
