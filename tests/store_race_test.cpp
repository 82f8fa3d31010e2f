// Tests of the store with more than one process on a data folder: two games starting together on an empty or a
// damaged folder (a double tap on the launcher), and the erase of the finished-picture marks killed at random moments.
#include "platform/store.h"
#include "store_crash/store_support.h"
#include <random>
#include <sstream>

namespace {
using namespace store_support;
using sj::PrefStore;

using StoreRaceTest = QuietStoreTest;

int trials(int normal, int longRun) { return std::getenv("SJ_LONG") ? longRun : normal; }

// What one race writer must have reported: ready, a persistent open, each of its writes, nothing left waiting.
std::string checkReports(const Child& writer, const std::string& name, int count, int status) {
    std::vector<std::string> expected = {"ready", "open persistent"};
    for (int i = 0; i < count; ++i) expected.push_back("set " + name + "-" + std::to_string(i) + " " + std::to_string(i + 1));
    expected.push_back("done 0");
    if (writer.lines() != expected || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "writer " + name + " reported:" + joined(writer.lines()) + "\n(exit status " + std::to_string(status) + ")";
    return "";
}

// Lets two writers go on `folder` within `gap` of each other and checks what they reported and what is on disk.
// "" when both ran persistent and every write of both is in the store afterwards.
std::string raceOnce(const fs::path& folder, int count, std::chrono::microseconds gap) {
    Child a = spawnChild({SJ_STORE_WRITER, "race", folder.string(), "A", std::to_string(count)});
    Child b = spawnChild({SJ_STORE_WRITER, "race", folder.string(), "B", std::to_string(count)});
    if (a.pid < 0 || b.pid < 0) return "cannot start the writers";
    a.waitForLine("ready");
    b.waitForLine("ready");
    a.closeInput();
    if (gap.count() > 0) usleep(static_cast<useconds_t>(gap.count()));
    b.closeInput();
    int statusA = a.finish(), statusB = b.finish();
    std::string failure = checkReports(a, "A", count, statusA);
    if (failure.empty()) failure = checkReports(b, "B", count, statusB);
    if (!failure.empty()) return failure;

    std::map<std::string, long long> expected;
    for (const char* name : {"A", "B"})
        for (int i = 0; i < count; ++i) expected[std::string(name) + "-" + std::to_string(i)] = i + 1;
    std::map<std::string, long long> onDisk = rowsOf(folder / "prefs.db");
    if (onDisk != expected) {
        std::ostringstream out;
        out << "on disk " << onDisk.size() << " of " << expected.size() << " writes:";
        for (const auto& [key, value] : onDisk) out << " " << key << "=" << value;
        return out.str();
    }
    sj::clearLoggedLines();
    auto store = PrefStore::open(folder / "prefs.db");
    if (!storeLogLines().empty() || !store->persistent()) return "the store does not reopen cleanly:" + joined(storeLogLines());
    return "";
}

// Two processes creating the store at once, 100 times: each must run persistent, and each write that either
// reported must be on disk; nothing may be set aside and no half-built file may be left.
TEST_F(StoreRaceTest, TwoProcessesCreatingTheStoreTogetherKeepEveryWrite) {
    const int count = trials(100, 1000);
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> gapMicros(0, 3000);
    int failures = 0;
    std::string first;
    for (int i = 0; i < count; ++i) {
        TempFolder folder;
        // Half the trials let both go at the same instant; the others a little apart, so that one can find the
        // other half-way through creating the store.
        auto gap = std::chrono::microseconds(i % 2 ? gapMicros(rng) : 0);
        std::string failure = raceOnce(folder.path, 8, gap);
        for (const auto& name : namesIn(folder.path))
            if (name != "prefs.db" && name != "prefs.db-wal" && name != "prefs.db-shm")
                failure += " left " + name + ";";
        if (!failure.empty() && failures++ == 0) first = "trial " + std::to_string(i) + ": " + failure;
    }
    EXPECT_EQ(failures, 0) << failures << " of " << count << " trials failed; the first: " << first;
    RecordProperty("trials", count);
}

// The same race on a damaged file: exactly one of the two sets it aside, and both then share the new store.
TEST_F(StoreRaceTest, TwoProcessesFindingADamagedStoreTogetherSetItAsideOnce) {
    const int count = trials(30, 300);
    int failures = 0;
    std::string first;
    for (int i = 0; i < count; ++i) {
        TempFolder folder;
        writeBytes(folder.file(), "junk, not a database" + std::string(4000, '!'));
        std::string failure = raceOnce(folder.path, 4, std::chrono::microseconds(i % 2 ? 500 : 0));
        std::vector<std::string> names = namesIn(folder.path);
        for (const auto& name : names)
            if (name != "prefs.db" && name != "prefs.db-wal" && name != "prefs.db-shm" && name != "prefs.db.broken-1")
                failure += " left " + name + ";";
        if (readBytes(folder.path / "prefs.db.broken-1").rfind("junk, not a database", 0) != 0)
            failure += " the damaged file was not kept as prefs.db.broken-1;";
        if (!failure.empty() && failures++ == 0) first = "trial " + std::to_string(i) + ": " + failure;
    }
    EXPECT_EQ(failures, 0) << failures << " of " << count << " trials failed; the first: " << first;
}

// ---- The erase of the 110 finished-picture marks, killed at random moments ----

std::vector<std::string> marks() {
    std::vector<std::string> keys;
    for (int n = 0; n < 110; ++n) keys.push_back("puzzleNewobrazek" + std::to_string(n) + "(Clone)");
    return keys;
}

// A closed store with all 110 marks and two keys the erase must leave alone, to be copied into place per trial.
void makeMarkedStore(const fs::path& file) {
    std::string sql = "BEGIN;";
    for (const auto& key : marks()) sql += "INSERT INTO sj_prefs VALUES('" + key + "', 1);";
    sql += "INSERT INTO sj_prefs VALUES('zapisPuzel1105', 1); INSERT INTO sj_prefs VALUES('lpPiecesPuzzleNew', 10); COMMIT;";
    PrefStore::open(file).reset();
    ASSERT_EQ(sqlOn(file, sql), "");
}

struct EraseTally {
    int all = 0, none = 0, between = 0, reportedButMarked = 0, notOurs = 0;
    std::string first;
};

// Runs the erasing writer on a fresh copy of the marked store, kills it `delay` after it said "erasing" (or, with a
// negative delay, that long after its start), then counts the marks left.
void eraseAndKill(const fs::path& folder, const fs::path& marked, bool oneByOne, std::chrono::microseconds delay,
                  EraseTally& tally) {
    for (const char* companion : {"-wal", "-shm"}) fs::remove(folder / ("prefs.db" + std::string(companion)));
    fs::copy_file(marked, folder / "prefs.db", fs::copy_options::overwrite_existing);
    std::vector<std::string> args = {SJ_STORE_WRITER, "erase", folder.string()};
    if (oneByOne) args.push_back("one-by-one");
    Child writer = spawnChild(args);
    if (delay.count() >= 0) writer.waitForLine("erasing");
    usleep(static_cast<useconds_t>(std::abs(delay.count())));
    writer.finish(true);
    bool reported = false;
    for (const auto& line : writer.lines()) reported |= line.rfind("erased", 0) == 0;

    sj::clearLoggedLines();
    auto store = PrefStore::open(folder / "prefs.db");
    int left = 0;
    for (const auto& key : marks()) left += store->has(key);
    bool othersKept = store->getInt("zapisPuzel1105") == 1 && store->getInt("lpPiecesPuzzleNew") == 10;
    std::string problem;
    if (!storeLogLines().empty() || !store->persistent() || !othersKept) {
        ++tally.notOurs;
        problem = "the store did not reopen cleanly with the other keys kept:" + joined(storeLogLines());
    }
    if (left == 110) ++tally.all;
    else if (left == 0) ++tally.none;
    else {
        ++tally.between;
        problem = std::to_string(left) + " of 110 marks left";
    }
    if (reported && left != 0) {
        ++tally.reportedButMarked;
        problem = "the erase was reported done but " + std::to_string(left) + " marks are left";
    }
    if (!problem.empty() && tally.first.empty()) tally.first = problem;
}

// How long the writer's erase takes here, from one run that is not killed.
std::chrono::microseconds eraseDuration(const fs::path& folder, const fs::path& marked, bool oneByOne) {
    fs::copy_file(marked, folder / "prefs.db", fs::copy_options::overwrite_existing);
    std::vector<std::string> args = {SJ_STORE_WRITER, "erase", folder.string()};
    if (oneByOne) args.push_back("one-by-one");
    Child writer = spawnChild(args);
    writer.finish();
    for (const auto& line : writer.lines())
        if (line.rfind("erased ", 0) == 0) return std::chrono::microseconds(std::stoll(line.substr(7)));
    return std::chrono::microseconds(0);
}

// Kills are spread over `spread` times the length of an undisturbed erase after the writer says "erasing"; one in
// five lands earlier, while the writer is still starting.
EraseTally killErases(int kills, bool oneByOne, unsigned seed, int spread, long long& windowMicros) {
    TempFolder folder, source;
    makeMarkedStore(source.file());
    windowMicros = std::max<long long>(300, spread * eraseDuration(folder.path, source.file(), oneByOne).count());
    std::mt19937 rng(seed);
    std::uniform_int_distribution<long long> delay(0, windowMicros), early(0, 4000);
    std::uniform_int_distribution<int> percent(0, 99);
    EraseTally tally;
    for (int i = 0; i < kills; ++i) {
        bool whileStarting = percent(rng) < 20;
        auto wait = std::chrono::microseconds(whileStarting ? -early(rng) : delay(rng));
        eraseAndKill(folder.path, source.file(), oneByOne, wait, tally);
    }
    return tally;
}

TEST_F(StoreRaceTest, AnEraseKilledAtRandomMomentsLeavesAllOrNoMarks) {
    const int kills = trials(100, 1000);
    long long window = 0;
    // Three times the erase's length: kills land before, inside and after its transaction.
    EraseTally tally = killErases(kills, false, 7, 3, window);
    EXPECT_EQ(tally.between, 0) << "first: " << tally.first;
    EXPECT_EQ(tally.reportedButMarked, 0) << "first: " << tally.first;
    EXPECT_EQ(tally.notOurs, 0) << "first: " << tally.first;
    EXPECT_EQ(tally.all + tally.none, kills);
    RecordProperty("kill_window_us", static_cast<int>(window));
    RecordProperty("all_marks_left", tally.all);
    RecordProperty("no_marks_left", tally.none);
}

// The same kills against an erase that makes each mark's delete durable on its own show that the test does see a
// partial erase.
TEST_F(StoreRaceTest, TheKillTestSeesAPartialEraseWhenMarksAreDeletedOneByOne) {
    long long window = 0;
    EraseTally tally = killErases(10, true, 11, 1, window);
    EXPECT_GT(tally.between, 0) << "no kill landed inside a one-by-one erase (window " << window << " µs)";
    EXPECT_EQ(tally.reportedButMarked, 0) << "first: " << tally.first;
}

} // namespace
