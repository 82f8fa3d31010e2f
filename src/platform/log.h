// The diagnostic log: one line per call, to stderr and optionally to a file (--log).
// Engine code and components log through here; tests can read back what was written.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sj {

void logLine(std::string_view line);
bool setLogFile(const std::string& path);     // false: the file cannot be opened for appending
void setLogQuiet(bool quiet);              // keep stderr quiet (tests), the file and the memory still get lines
const std::vector<std::string>& loggedLines();
void clearLoggedLines();
bool logContains(std::string_view text);
void setLogWatcher(std::function<void(std::string_view)> watcher);   // sees every line as it is written

} // namespace sj
