// Process-wide flags shared by the privacy panel and the ad start-up: whether the panel has decided
// this run, and whether the ad package has been initialised this run. Never stored.
#pragma once

class dataPolicy {
public:
    dataPolicy() = delete;
    static inline bool isStarted = false;
    static inline bool wasInit = false;

    // Both flags back to their launch values, as in a fresh process. Used only by tests that play a
    // second launch of the app inside one test binary.
    static void resetForNewProcess() {
        isStarted = false;
        wasInit = false;
    }
};
