// Every test fails on a log line that says something went wrong (a null reference, an error, a complaint of
// the scene loader) unless the test declared it expected; the lines are watched as they are written.
#pragma once
#include <string>

namespace sj::test {

// Lines containing `text` are expected in the running test (they may appear any number of times).
void expectLog(const std::string& text);

// Holds a line to the same rule as the log's own, for lines from elsewhere (the game binary's output).
void watchLine(const std::string& line);

// Whether a log line reports a fault: a component's null reference or error, or bad or missing data.
bool isComplaint(const std::string& line);

} // namespace sj::test
