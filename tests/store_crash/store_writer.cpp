// Writes random keys into the store at DIR/prefs.db forever, reporting each call once it has returned.
// The store test kills it at random moments and checks that every reported change survived.
#include "platform/log.h"
#include "platform/store.h"
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_writer DIR SEED\n");
        return 2;
    }
    sj::setLogQuiet(true);
    auto store = sj::PrefStore::open(std::filesystem::path(argv[1]) / "prefs.db");
    std::mt19937 rng(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    std::uniform_int_distribution<int> keyPick(0, 59), action(0, 9);
    std::uniform_int_distribution<int32_t> value(INT32_MIN, INT32_MAX);
    for (;;) {
        // Keys without spaces so that a report line splits cleanly; some carry quotes and SQL.
        std::string key = "k" + std::to_string(keyPick(rng)) + (keyPick(rng) % 3 == 0 ? "';DROP--" : "");
        if (action(rng) < 7) {
            int32_t v = value(rng);
            store->setInt(key, v);
            std::printf("set %s %d\n", key.c_str(), v);
        } else {
            store->deleteKey(key);
            std::printf("del %s\n", key.c_str());
        }
        std::fflush(stdout);
    }
}
