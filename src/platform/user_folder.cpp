// Finding the player's data folder: XDG_DATA_HOME, else the home folder's .local/share, the home folder
// taken from HOME or, without it, from the user database.
#include "platform/internal/user_folder.h"
#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include "platform/log.h"

namespace sj {
namespace fs = std::filesystem;

namespace {
// Under the data folder: the game's folder, named as SDL names a preference folder, so one stays one.
const fs::path kGameFolder = fs::path("starry-jigsaw") / "starry-jigsaw";
} // namespace

UserFolder userFolderFor(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return {fs::path(xdgDataHome) / kGameFolder, ""};
    std::string homeFolder = home ? home : "";
    if (homeFolder.empty()) {
        const passwd* user = getpwuid(getuid());
        if (user && user->pw_dir) homeFolder = user->pw_dir;
    }
    if (!fs::path(homeFolder).is_absolute())
        return {{}, "neither XDG_DATA_HOME nor HOME names a folder and the user database gives no home folder"};
    return {fs::path(homeFolder) / ".local" / "share" / kGameFolder, ""};
}

fs::path playerDataFolder() {
    UserFolder folder = userFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code made, there;
    if (!folder.path.empty() && !fs::create_directories(folder.path, made) && !fs::is_directory(folder.path, there))
        folder = {{}, folder.path.string() + " cannot be made (" + (made ? made.message() : "something else is there") + ")"};
    if (folder.path.empty()) logLine("prefs: no folder of the player's to keep progress in: " + folder.problem +
                                     "; progress is kept in memory only for this run");
    return folder.path;
}

} // namespace sj
