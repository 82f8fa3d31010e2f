// The grown-ups' gate: every address the game opens goes through it. It asks a sum that a child cannot
// guess, answered on a keypad of the ten digits and "="; misses in a row shut it for longer and longer.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"

class ParentGate : public sj::Component {
public:
    // A two-digit number and a one-digit number: a sum of two digits that a grown-up does in the head.
    static constexpr int smallestFirst = 11, largestFirst = 79;
    static constexpr int smallestSecond = 2, largestSecond = 9;
    static constexpr int longestEntry = 2;          // digits; a third is a miss
    static constexpr int missesToLock = 3;
    static constexpr double firstLockSeconds = 30;  // doubles with each further set of misses
    static constexpr int longestLockDoublings = 6;  // 32 minutes at most: the gate never shuts for good
    static constexpr double readingSeconds = 1;     // a key sooner than a grown-up can read the sum is a miss

    // What passing leads to, named on the gate's line so that a parent knows: an address that opens a web
    // page or the app store, a change of the bedtime or of the family's photos (no address).
    enum class Destination { webPage, appStore, bedtime, photos };

    static inline sj::ObjRef instance;
    static ParentGate& current() { return currentOf<ParentGate>(instance, "ParentGate"); }

    // Puts the gate up for `url`; once the right answer is given, `onPassed` runs and the address, if any, opens.
    void ask(std::string url, Destination destination, std::function<void()> onPassed = {});

    void awake() override;
    void update() override;
    void digit(int value);           // a digit key: adds the digit to the entry
    void enter();                    // the "=" key: checks the entry
    void miss();                     // a press on the panel that is no key: as a wrong answer
    void close();
    static void reflect(sj::ClassBuilder<ParentGate>& reg);

    sj::ObjRef question;
    sj::ObjRef entry;                // shows the digits entered so far
    sj::ObjRef line;                 // says who the gate is for and what it opens
    std::vector<sj::ObjRef> keys;    // every key of the keypad, made unusable while the gate is shut
    sj::ObjRef lockedNote;           // shown instead of usable keys while the gate is shut
    // The line's text for each destination ("@key" for a text table).
    std::string webPageLine, appStoreLine, bedtimeLine, photosLine;

private:
    struct Request {
        std::string url;
        std::function<void()> onPassed;
    };
    void newQuestion();
    void showEntry();
    void showLock();
    const std::string& lineFor(Destination destination) const;
    bool locked() const;
    bool tooSoon() const;

    Request request_;
    int first_ = 0, second_ = 0;
    std::string entered_;
    int missesInARow_ = 0;
    int locksInARow_ = 0;
    double lockedUntil_ = 0;
    double askedAt_ = 0;
};
