// A helper process for the store's tests, in three modes:
//   store_writer DIR SEED            writes random keys into DIR/prefs.db forever, reporting each call once it has
//                                    returned; the crash test kills it at random moments.
//   store_writer race DIR NAME COUNT reports "ready", waits for its stdin to close (so that two can be let go at
//                                    once), opens the store, reports "open persistent" or "open memory", sets
//                                    NAME-0 .. NAME-<COUNT-1> to 1 .. COUNT reporting each, then reports
//                                    "done <changes still waiting to be saved>" and exits.
//   store_writer erase DIR [one-by-one]
//                                    opens the store, reports "erasing", deletes the 110 finished-picture marks in one
//                                    call (or, for comparison, one deleteKey at a time), then reports "erased <µs>".
#include "platform/log.h"
#include "platform/store.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::unique_ptr<sj::PrefStore> openIn(const char* dir) {
    return sj::PrefStore::open(std::filesystem::path(dir) / "prefs.db");
}

void report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int randomWrites(const char* dir, const char* seed) {
    auto store = openIn(dir);
    std::mt19937 rng(static_cast<unsigned>(std::strtoul(seed, nullptr, 10)));
    std::uniform_int_distribution<int> keyPick(0, 59), action(0, 9);
    std::uniform_int_distribution<int32_t> value(INT32_MIN, INT32_MAX);
    for (;;) {
        // Keys without spaces so that a report line splits cleanly; some carry quotes and SQL.
        std::string key = "k" + std::to_string(keyPick(rng)) + (keyPick(rng) % 3 == 0 ? "';DROP--" : "");
        if (action(rng) < 7) {
            int32_t v = value(rng);
            store->setInt(key, v);
            report("set " + key + " " + std::to_string(v));
        } else {
            store->deleteKey(key);
            report("del " + key);
        }
    }
}

int race(const char* dir, const std::string& name, int count) {
    report("ready");
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    auto store = openIn(dir);
    report(store->persistent() ? "open persistent" : "open memory");
    for (int i = 0; i < count; ++i) {
        std::string key = name + "-" + std::to_string(i);
        store->setInt(key, i + 1);
        report("set " + key + " " + std::to_string(i + 1));
    }
    report("done " + std::to_string(store->pendingCount()));
    return 0;
}

int erase(const char* dir, bool oneByOne) {
    auto store = openIn(dir);
    std::vector<std::string> marks;
    for (int n = 0; n < 110; ++n) marks.push_back("puzzleNewobrazek" + std::to_string(n) + "(Clone)");
    report("erasing");
    auto start = std::chrono::steady_clock::now();
    if (oneByOne) {
        for (const auto& key : marks) store->deleteKey(key);
    } else {
        store->deleteKeys(marks);
    }
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    report("erased " + std::to_string(micros.count()));
    return store->persistent() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    sj::setLogQuiet(true);
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "race" && argc == 5) return race(argv[2], argv[3], std::atoi(argv[4]));
    if (mode == "erase" && (argc == 3 || argc == 4))
        return erase(argv[2], argc == 4 && std::strcmp(argv[3], "one-by-one") == 0);
    if (mode != "race" && mode != "erase" && argc == 3) return randomWrites(argv[1], argv[2]);
    std::fprintf(stderr, "usage: store_writer DIR SEED | race DIR NAME COUNT | erase DIR [one-by-one]\n");
    return 2;
}
