// The grown-ups' gate: every address the game opens goes through it. It asks a sum of two small numbers
// with four answers; only the right one opens the address, and three misses in a row shut it for a while.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"

class ParentGate : public sj::Component {
public:
    static constexpr int smallestAddend = 2, largestAddend = 9;
    static constexpr int answerCount = 4;
    static constexpr int furthestWrongAnswer = 3;   // wrong answers lie within this distance of the sum
    static constexpr int missesToLock = 3;
    static constexpr double lockSeconds = 30;
    static constexpr double readingSeconds = 1;     // an answer sooner than a grown-up can read the sum is a miss

    static inline sj::ObjRef instance;
    static ParentGate& current() { return currentOf<ParentGate>(instance, "ParentGate"); }

    // Puts the gate up for `url`; once the right answer is given, `onPassed` runs and the address opens.
    void ask(std::string url, std::function<void()> onPassed = {});

    void awake() override;
    void update() override;
    void answer(int slot);
    void miss();                     // a press on the panel that is no answer: as a wrong answer
    void close();
    static void reflect(sj::ClassBuilder<ParentGate>& reg);

    sj::ObjRef question;
    std::vector<sj::ObjRef> answers;
    sj::ObjRef lockedNote;           // shown instead of usable answers while the gate is shut

private:
    struct Request {
        std::string url;
        std::function<void()> onPassed;
    };
    void newQuestion();
    void showLock();
    bool locked() const;

    Request request_;
    int firstAddend_ = 0, secondAddend_ = 0;
    int rightSlot_ = 0;
    int missesInARow_ = 0;
    double lockedUntil_ = 0;
    double askedAt_ = 0;
};
