// The bake's job list and runner: each job makes a group of outputs, is skipped when its stamp is current,
// and jobs run on a few threads.
#include "bake.h"

#include "artwork.h"
#include "densitysets.h"
#include "pictures.h"
#include "starpuzzle.h"
#include "subjects.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

namespace art {

namespace fs = std::filesystem;

// Rebuilds only the art whose inputs changed or whose last file is gone. runBake hashes the
// program and the icon file, adds each job's name to get a key, and compares that with the key
// saved in the job's stamp. Stale jobs are shared out to worker threads, and the optional check
// follows once all have succeeded. A new program or icon file therefore makes every job stale.
std::vector<Job> allJobs() {
    std::vector<Job> jobs;
    for (int n = 0; n < kPictureCount; ++n)
        jobs.push_back({"picture" + std::to_string(n), "templates/obrazek" + std::to_string(n) + ".json",
                        [n](const IconSet& icons, const std::string& dir) { return bakePicture(icons, n, dir); }});
    jobs.push_back({"starpuzzle", inLastSet("starpuzzle/locked.png"), bakeStarPuzzle});
    for (const ArtworkGroup& group : artworkGroups()) jobs.push_back({group.name, group.sentinel, group.make});
    return jobs;
}

namespace {

// FNV-1a, continued from h, so calls can be chained and their order matters. Overflow simply wraps
// for unsigned numbers.
uint64_t fnv(uint64_t h, const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A file that can't be opened reads as empty, so a missing stamp never equals a key, which has at
// least one digit.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string stampPath(const BakeOptions& o, const std::string& name) { return o.dataDir + "/.artbake/" + name + ".stamp"; }

// Only the presence of the sentinel is tested, not its contents, so a job must write that file
// last.
bool isCurrent(const BakeOptions& o, const Job& job, const std::string& key) {
    return fs::exists(o.dataDir + "/" + job.sentinel) && readAll(stampPath(o, job.name)) == key;
}

// The check's stamp is written only when it passes.
int runCheck(const BakeOptions& o, const std::string& key) {
    fs::remove(stampPath(o, "picture-check"));
    const int result = o.check(o.dataDir);
    if (result == 0) std::ofstream(stampPath(o, "picture-check")) << key;
    return result;
}

}  // namespace

int runBake(const BakeOptions& o, const std::vector<Job>& jobs) {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t inputs = fnv(fnv(14695981039346656037ull, readAll(o.exePath)), readAll(o.iconsPath));
    std::vector<std::pair<const Job*, std::string>> stale;
    for (const Job& job : jobs) {
        const std::string key = std::to_string(fnv(inputs, job.name));
        if (!isCurrent(o, job, key)) stale.emplace_back(&job, key);
    }
    const std::string checkKey = std::to_string(fnv(inputs, "check"));
    // With no check set, this counts as current and the early return below gives 0.
    const bool checkIsCurrent = !o.check || readAll(stampPath(o, "picture-check")) == checkKey;
    if (stale.empty()) {
        std::printf("artbake: all %zu art groups are up to date\n", jobs.size());
        return checkIsCurrent ? 0 : runCheck(o, checkKey);
    }
    const IconSet icons(o.iconsPath);
    if (icons.empty()) return 1;
    fs::create_directories(o.dataDir + "/.artbake");

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logLock;
    auto worker = [&] {
        // The atomic counter hands each index to one thread only, and a thread stops at the first
        // index past the end.
        for (size_t i = next++; i < stale.size(); i = next++) {
            const auto& [job, key] = stale[i];
            // The stamp goes first and is rewritten only on success, so a failed job always runs again.
            fs::remove(stampPath(o, job->name));
            // Jobs run at the same time and share one IconSet.
            if (!job->make(icons, o.dataDir)) {
                ++failures;
                std::lock_guard lock(logLock);
                std::fprintf(stderr, "artbake: %s failed\n", job->name.c_str());
                continue;
            }
            std::ofstream(stampPath(o, job->name)) << key;
        }
    };
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < std::max(1u, o.threads); ++t) pool.emplace_back(worker);
    // Destroying the jthreads joins them, so all jobs have ended before the failures are read.
    pool.clear();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artbake: baked %zu of %zu art groups in %.1f s\n", stale.size(), jobs.size(), seconds);
    if (failures > 0) return 1;
    return o.check ? runCheck(o, checkKey) : 0;
}

}  // namespace art
