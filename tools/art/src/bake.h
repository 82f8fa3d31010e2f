// The bake's job list and runner: each job makes a group of outputs, is skipped when its stamp is current,
// and jobs run on a few threads.
#pragma once
#include "icons.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

struct Job {
    std::string name;      // also the stamp's file name
    std::string sentinel;  // an output (relative to the data folder) whose absence forces a rebake
    std::function<bool(const IconSet&, const std::string& dataDir)> make;
};

struct BakeOptions {
    std::string dataDir;
    std::string iconsPath;
    std::string exePath;   // the bake tool itself: a new build of it invalidates every stamp
    unsigned threads = 2;
    // Reads the whole bake when it is done and returns an exit code; it runs again after anything was baked
    // and until it has passed once, so a failed check fails every build until the art is fixed.
    std::function<int(const std::string& dataDir)> check;
};

std::vector<Job> allJobs();
// Runs every job whose stamp is stale, then the check; returns the process exit code.
int runBake(const BakeOptions& options, const std::vector<Job>& jobs);

}  // namespace art
