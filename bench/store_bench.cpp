// Median time of one durable write under the journal settings the store could use, and of the store's own calls:
// single writes, the 110-mark erase and opening.
// Usage: store_bench DIR [COUNT]; DIR should sit on the disk the game will write to.
#include "platform/log.h"
#include "platform/store.h"
#include <sqlite3.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// `before` runs untimed ahead of each timed `op`.
double medianMicros(int count, const std::function<void(int)>& op, const std::function<void(int)>& before = {}) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        if (before) before(i);
        auto start = std::chrono::steady_clock::now();
        op(i);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + count / 2, times.end());
    return times[static_cast<size_t>(count / 2)];
}

// One upsert per transaction on a bare table, with the given journal mode and sync level.
double rawUpsert(const std::filesystem::path& file, const char* pragmas, int count) {
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, pragmas, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE t(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1,
                       &stmt, nullptr);
    double median = medianMicros(count, [&](int i) {
        std::string key = "key" + std::to_string(i % 50);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, i);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    });
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return median;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: store_bench DIR [COUNT]\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    int count = argc > 2 ? std::atoi(argv[2]) : 2000;
    std::filesystem::create_directories(dir);
    std::printf("median of %d writes, microseconds\n", count);
    std::printf("WAL, synchronous=FULL      %8.1f\n", rawUpsert(dir / "wal-full.db", "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", count));
    std::printf("WAL, synchronous=NORMAL    %8.1f\n", rawUpsert(dir / "wal-normal.db", "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", count));
    std::printf("DELETE, synchronous=FULL   %8.1f\n", rawUpsert(dir / "delete-full.db", "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", count));

    sj::setLogQuiet(true);
    std::filesystem::remove(dir / "prefs.db");
    auto store = sj::PrefStore::open(dir / "prefs.db");
    std::printf("PrefStore::setInt          %8.1f\n",
                medianMicros(count, [&](int i) { store->setInt("key" + std::to_string(i % 50), i); }));
    std::printf("PrefStore::deleteKey       %8.1f\n",
                medianMicros(
                    count, [&](int i) { store->deleteKey("key" + std::to_string(i % 50)); },
                    [&](int i) { store->setInt("key" + std::to_string(i % 50), i); }));

    // The erase of the 110 finished-picture marks: one transaction, against one durable delete per mark.
    std::vector<std::string> marks;
    for (int n = 0; n < 110; ++n) marks.push_back("puzzleNewobrazek" + std::to_string(n) + "(Clone)");
    auto markAll = [&](int) { for (const auto& key : marks) store->setInt(key, 1); };
    int erases = std::max(5, count / 100);
    std::printf("erase of 110 marks, of %d:\n", erases);
    std::printf("  PrefStore::deleteKeys    %8.1f\n", medianMicros(erases, [&](int) { store->deleteKeys(marks); }, markAll));
    std::printf("  110 x deleteKey          %8.1f\n",
                medianMicros(erases, [&](int) { for (const auto& key : marks) store->deleteKey(key); }, markAll));
    store.reset();

    // Opening: the folder lock, the checks, and for a new store its creation under a unique name.
    int opens = std::max(5, count / 40);
    std::printf("PrefStore::open, of %d:\n", opens);
    std::printf("  existing store           %8.1f\n", medianMicros(opens, [&](int) { sj::PrefStore::open(dir / "prefs.db"); }));
    std::printf("  new store                %8.1f\n",
                medianMicros(
                    opens, [&](int) { sj::PrefStore::open(dir / "new" / "prefs.db"); },
                    [&](int) { std::filesystem::remove_all(dir / "new"); }));
    return 0;
}
