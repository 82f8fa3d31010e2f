// The player's own data folder, where the store and the player's switch files live: the XDG data folder of
// the user (from the user database when HOME is unset), never the working folder unless asked for.
#pragma once
#include "platform/internal/engine_only.h"
#include <filesystem>
#include <string>

namespace sj {

struct UserFolder {
    std::filesystem::path path;   // empty: there is none
    std::string problem;          // why there is none
};

// Where the folder is for these values of XDG_DATA_HOME and HOME (null: unset); the user database gives the
// home folder when HOME is unset or empty. A relative XDG_DATA_HOME is passed over, as the XDG rules say.
UserFolder userFolderFor(const char* xdgDataHome, const char* home);

// The folder for this process's environment, made if missing; empty, with one log line saying the run keeps
// its progress in memory only, when there is none or it cannot be made.
std::filesystem::path playerDataFolder();

} // namespace sj
