// The log watch: a test-event listener that collects complaint lines while a test runs and fails the test
// at its end with the ones it did not expect.
#include "support/log_watch.h"
#include <gtest/gtest.h>
#include <string_view>
#include <vector>
#include "platform/log.h"

namespace sj::test {
namespace {

// How complaint lines begin: the component guard's and routines' faults, the loaders' and the sound and
// drawing layers' reports of bad or missing data.
constexpr std::string_view kComplaintStarts[] = {
    "NullReferenceException", "Error", "Unknown ", "Unresolved reference", "Bad ", "Missing ", "Unreadable ", "Binding target missing", "No handler", "No routine"};

struct Watch {
    std::vector<std::string> expected;
    std::vector<std::string> complaints;
};
Watch& watch() { static Watch w; return w; }

class LogWatch : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { watch() = {}; }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const std::string& line : watch().complaints) {
            bool declared = false;
            for (const std::string& e : watch().expected) declared |= line.find(e) != std::string::npos;
            EXPECT_TRUE(declared) << "unexpected log line: " << line;
        }
        watch() = {};
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<LogWatch>().release());
    setLogWatcher([](std::string_view line) { watchLine(std::string(line)); });
    return true;
}();
} // namespace

void expectLog(const std::string& text) { watch().expected.push_back(text); }

void watchLine(const std::string& line) {
    if (isComplaint(line)) watch().complaints.push_back(line);
}

bool isComplaint(const std::string& line) {
    for (std::string_view start : kComplaintStarts)
        if (line.starts_with(start)) return true;
    return false;
}

} // namespace sj::test
