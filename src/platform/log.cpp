// The diagnostic log: keeps every line in memory for tests, echoes to stderr and to an optional file.
#include "platform/log.h"
#include <cstdio>
#include <fstream>
#include <memory>

namespace sj {
namespace {
// These four accessors hold the log's whole state. Each static is built on first use, so a line
// logged while other globals are still being initialised finds them ready.
std::vector<std::string>& lines() { static std::vector<std::string> l; return l; }
std::unique_ptr<std::ofstream>& file() { static std::unique_ptr<std::ofstream> f; return f; }
bool& quiet() { static bool q = false; return q; }
std::function<void(std::string_view)>& watcher() { static std::function<void(std::string_view)> w; return w; }
} // namespace

void logLine(std::string_view line) {
    lines().emplace_back(line);
    // A string_view need not end in a zero byte, so its length goes in as the precision.
    if (!quiet()) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Flushed on each line, so the file already holds the last lines if the process dies.
    if (file()) { *file() << line << '\n'; file()->flush(); }
    if (watcher()) watcher()(line);
}

bool setLogFile(const std::string& path) {
    // Opened into a local first: a failed open leaves the current log file in use.
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    file() = std::move(f);
    return true;
}
void setLogQuiet(bool q) { quiet() = q; }
void setLogWatcher(std::function<void(std::string_view)> w) { watcher() = std::move(w); }
const std::vector<std::string>& loggedLines() { return lines(); }
void clearLoggedLines() { lines().clear(); }
bool logContains(std::string_view text) {
    for (const auto& l : lines()) if (l.find(text) != std::string::npos) return true;
    return false;
}

} // namespace sj
