// The program's entry: reads the command line, opens the store and the engine, then runs either the window
// loop (one frame per host tick) or the headless scripted player with its fixed 1/60 s frames.
#pragma once
#include <filesystem>
#include "platform/engine.h"

namespace sj {
int runApp(int argc, char** argv);

// The run's switches from the environment and the player's data folder (empty: the store lives in memory and
// no folder is read): SJ_ADS_NO_FILL, or a file "ads-no-fill" in the folder, leaves the test ads without an
// interstitial; SJ_DEVELOPER_URL and SJ_STORE_URL set the two store addresses.
RunSettings runSettingsFromEnvironment(const std::filesystem::path& playerData);
}
