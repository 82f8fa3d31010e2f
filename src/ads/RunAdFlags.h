// Process-wide flags shared by the privacy panel and the ad start-up: whether the panel has made its
// decision this run, and whether the ad package has been initialised this run. Never stored.
#pragma once

class RunAdFlags {
public:
    RunAdFlags() = delete;
    static inline bool privacyDecided = false;
    static inline bool adsInitialised = false;

    // Both flags back to their launch values, as in a fresh process. Used only by tests that play a
    // second launch of the app inside one test binary.
    static void resetForNewProcess() {
        privacyDecided = false;
        adsInitialised = false;
    }
};
