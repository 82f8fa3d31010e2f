// What the privacy panel and the ad start-up remember for one run of the app: whether the panel has made
// its decision, and whether the ad package has been initialised. Held by the engine, never stored.
#pragma once

struct AdRunFlags {
    bool privacyDecided = false;
    bool adsInitialised = false;
};
