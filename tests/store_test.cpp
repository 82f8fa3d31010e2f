// Tests of the preference store: its semantics, reopening, damaged and foreign files, failing writes,
// and a writer process killed at random moments whose reported changes must all survive.
#include "platform/log.h"
#include "platform/store.h"
#include "store_crash/store_support.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Drives PrefStore through its public calls against real files in temporary folders and checks
// values, persistence and the store's log lines. The usual path is to put a folder into a given
// state, open the store, write, drop the pointer to close it, and open again to see what reached
// the disk. Raw SQLite calls build states that the store's own calls do not produce. Two helpers
// work through child processes: one gives up root rights so that permissions bind, the other
// starts a writer program and kills it. Log lines are shared by the whole process, so tests clear
// them before a step whose lines they count.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using sj::PrefStore;
using Entries = std::vector<std::pair<std::string, int32_t>>;

using namespace store_support;   // temporary folders, file bytes and the store's log lines

// Opens the file with plain SQLite, which creates it if absent, and runs all statements in `sql`.
// A failed assertion returns from this helper only; the calling test goes on.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    // The message is copied, freed and the handle closed before the result is asserted, because a
    // failing ASSERT_EQ returns at once and would leak both.
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class StoreTest : public QuietStoreTest {
protected:
    TempFolder folder;
};

// Runs the same steps on an empty path, which gives a memory-only store, and on a real file, so
// both modes must behave alike. A missing key reads as 0, so only has() can tell it from a stored
// 0.
TEST_F(StoreTest, HasGetSetDeleteSemantics) {
    for (const fs::path& file : {fs::path(), folder.file()}) {
        SCOPED_TRACE(file.empty() ? "in memory" : "on disk");
        auto store = PrefStore::open(file);
        EXPECT_EQ(store->persistent(), !file.empty());
        EXPECT_FALSE(store->has("a"));
        EXPECT_EQ(store->getInt("a"), 0);
        store->setInt("a", 0);
        EXPECT_TRUE(store->has("a")) << "a key stored with 0 is present";
        EXPECT_EQ(store->getInt("a"), 0);
        store->setInt("a", 7);
        store->setInt("a", -3);
        EXPECT_EQ(store->getInt("a"), -3) << "the last write wins";
        store->setInt("b", INT32_MAX);
        store->setInt("c", INT32_MIN);
        EXPECT_EQ(store->getInt("b"), INT32_MAX);
        EXPECT_EQ(store->getInt("c"), INT32_MIN);
        store->deleteKey("a");
        // Deleting an absent key must be a quiet no-op; a complaint would show up in the log check
        // after the loop.
        store->deleteKey("never-there");
        EXPECT_FALSE(store->has("a"));
        EXPECT_EQ(store->getInt("a"), 0);
        EXPECT_EQ(store->all(), (Entries{{"b", INT32_MAX}, {"c", INT32_MIN}}));
    }
    EXPECT_TRUE(storeLogLines().empty());
}

// The expected list stands in byte order of the keys, as all() returns them, so a new entry must
// go in its sorted place. For example "zapis..." comes before "zaż...", since 'p' is 0x70 and the
// first byte of 'ż' is 0xC5.
TEST_F(StoreTest, ValuesAndDeletionsSurviveReopening) {
    // Keys with quotes, separators and SQL in them must come back exactly, and must not act as SQL.
    const Entries written = {
        {"", 5},
        {"Robert'); DROP TABLE sj_prefs; --", INT32_MIN},
        {"a\"b\"", -1},
        {std::string(300, 'k'), 42},
        {"puzzleNewobrazek109(Clone)", 1},
        {"x' OR '1'='1", 0},
        {"zapisPuzel11079", INT32_MAX},
        {"zażółć;%_*\\", 110},
    };
    {
        // The inner block closes this store before the next open, so the values compared below
        // come from the file.
        auto store = PrefStore::open(folder.file());
        for (const auto& [key, value] : written) store->setInt(key, value);
        store->setInt("gone", 9);
        store->setInt("zapisPuzel11079", 1);
        store->setInt("zapisPuzel11079", INT32_MAX);
        store->deleteKey("gone");
    }
    auto reopened = PrefStore::open(folder.file());
    EXPECT_TRUE(reopened->persistent());
    EXPECT_EQ(reopened->all(), written);
    EXPECT_FALSE(reopened->has("gone"));
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(storeLogLines().empty()) << storeLogLines().front();
}

TEST_F(StoreTest, MissingFoldersAreCreated) {
    fs::path file = folder.path / "a" / "b" / "prefs.db";
    // The temporary store is destroyed at the end of the statement, so the next line opens a
    // closed file.
    PrefStore::open(file)->setInt("k", 3);
    EXPECT_EQ(PrefStore::open(file)->getInt("k"), 3);
    EXPECT_TRUE(storeLogLines().empty());
}

// A store of ours big enough to span many pages, so that cutting it loses real content.
void makeLargeStore(const fs::path& file) {
    // The keys alone take 18,690 bytes (45 to 47 each), more than four blocks of 4096 bytes.
    auto store = PrefStore::open(file);
    for (int i = 0; i < 400; ++i) store->setInt("key-" + std::to_string(i) + std::string(40, 'x'), i);
}

// `make` gets a path where nothing exists yet and must leave something there, because the test
// reads it back and expects it to be moved aside.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const Damage kDamages[] = {
    {"truncated", [](const fs::path& f) { makeLargeStore(f); fs::resize_file(f, fs::file_size(f) / 2); }},
    {"random bytes", [](const fs::path& f) {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        std::mt19937 rng(7);
        std::string bytes(8192, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        writeBytes(f, bytes);
    }},
    {"header kept, pages scrambled", [](const fs::path& f) {
        makeLargeStore(f);
        std::string bytes = readBytes(f);
        // Begins at offset 4196, so the first 4096 bytes stay whole, and changes every seventh
        // byte after that. XOR with a nonzero value alters each byte it touches. A file of 4196
        // bytes or fewer would come out unchanged, hence the large store.
        for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        writeBytes(f, bytes);
    }},
    {"empty file", [](const fs::path& f) { writeBytes(f, ""); }},
    {"another program's database", [](const fs::path& f) {
        runSql(f, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES(1, 'hello');");
    }},
    {"our table without our application id", [](const fs::path& f) {
        makeLargeStore(f);
        // Zero is SQLite's default application id, so the rows stay intact and only the mark of
        // ownership is gone.
        runSql(f, "PRAGMA application_id = 0");
    }},
    {"our application id with another table", [](const fs::path& f) {
        // Both the id and the table name match here, but the columns are not the store's own: a
        // matching id alone must not make a file ours.
        runSql(f, "PRAGMA application_id = " + std::to_string(0x536A5072) + "; CREATE TABLE sj_prefs(k, v);");
    }},
    {"a folder in the file's place", [](const fs::path& f) {
        fs::create_directory(f);
        writeBytes(f / "inside.txt", "kept");
    }},
};

// The content is read before the store opens, since opening renames whatever lies at the path; the
// same bytes must then turn up under the new name. A second open proves that the replacement is a
// valid store and is not set aside in turn.
TEST_F(StoreTest, DamagedOrForeignFilesAreSetAsideAndAFreshStoreWorks) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // A new folder for each case keeps the number in the expected name at 1.
        TempFolder here;
        damage.make(here.file());
        fs::path aside = here.path / "prefs.db.broken-1";
        bool wasFolder = fs::is_directory(here.file());
        std::string before = wasFolder ? readBytes(here.file() / "inside.txt") : readBytes(here.file());
        // Making the damage may itself open a store, so lines from that step are dropped before
        // the count.
        sj::clearLoggedLines();

        auto store = PrefStore::open(here.file());

        auto lines = storeLogLines();
        // This must be an ASSERT, as the next check indexes the first line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("moved aside to " + aside.string()), std::string::npos) << lines[0];
        EXPECT_EQ(wasFolder ? readBytes(aside / "inside.txt") : readBytes(aside), before) << "kept byte for byte";
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->all().empty());
        store->setInt("after", 12);
        store.reset();
        sj::clearLoggedLines();
        EXPECT_EQ(PrefStore::open(here.file())->all(), (Entries{{"after", 12}}));
        EXPECT_TRUE(storeLogLines().empty()) << "the fresh store is ours";
    }
}

// The number in the name must go up, so that the second broken file does not replace the first.
TEST_F(StoreTest, RepeatedDamageKeepsEveryBrokenFile) {
    for (const char* bytes : {"first junk", "second junk"}) {
        writeBytes(folder.file(), std::string(bytes) + std::string(600, '!'));
        PrefStore::open(folder.file());
    }
    EXPECT_EQ(readBytes(folder.path / "prefs.db.broken-1").substr(0, 10), "first junk");
    EXPECT_EQ(readBytes(folder.path / "prefs.db.broken-2").substr(0, 11), "second junk");
    EXPECT_EQ(storeLogLines().size(), 2u);
}

// SQLite finds a write-ahead log by the database name plus "-wal". The stray log must leave that
// name before a new database is made there, and its new name keeps the suffix at the end.
TEST_F(StoreTest, LeftoverJournalWithoutItsDatabaseIsSetAside) {
    writeBytes(folder.path / "prefs.db-wal", "a journal from some other database");
    auto store = PrefStore::open(folder.file());
    ASSERT_EQ(storeLogLines().size(), 1u);
    EXPECT_EQ(readBytes(folder.path / "prefs.db.broken-1-wal"), "a journal from some other database");
    store->setInt("k", 1);
    store.reset();
    EXPECT_EQ(PrefStore::open(folder.file())->getInt("k"), 1);
}

TEST_F(StoreTest, ValuesOutsideTheIntegerRangeReadAsZero) {
    PrefStore::open(folder.file())->setInt("good", 11);
    // The first two values lie one step outside the 32-bit range and 'edge' lies exactly on its
    // lower end. Cut to 32 bits, 2147483648 would turn into -2147483648, so the test insists on 0
    // instead. With 'text' and 'real' that makes four unreadable values, while 'edge' and 'good'
    // read normally.
    runSql(folder.file(), "INSERT INTO sj_prefs VALUES('big', 2147483648), ('small', -2147483649), "
                          "('text', 'eleven'), ('real', 1.5), ('edge', -2147483648)");
    sj::clearLoggedLines();
    auto store = PrefStore::open(folder.file());
    EXPECT_EQ(store->all(), (Entries{{"big", 0}, {"edge", INT32_MIN}, {"good", 11}, {"real", 0}, {"small", 0}, {"text", 0}}));
    EXPECT_EQ(storeLogLines().size(), 4u) << "one line per unreadable value";
    EXPECT_TRUE(store->persistent()) << "the file itself is fine and stays in use";
}

TEST_F(StoreTest, AFailingWriteIsLoggedOnceAndKeptInMemory) {
    auto store = PrefStore::open(folder.file());
    store->setInt("before", 1);
    // POSIX lets an open file be unlinked, so the store now holds a database whose name is gone,
    // and the next write has to notice.
    fs::remove(folder.file());
    store->setInt("after", 2);
    store->setInt("again", 3);
    // This key was saved before the failure, so its deletion shows that the memory copy took over
    // the earlier values too.
    store->deleteKey("before");
    EXPECT_EQ(storeLogLines().size(), 1u) << "one line for the spell of failures, not one per write";
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->all(), (Entries{{"after", 2}, {"again", 3}}));
}

// Runs `check` in a child process that cannot write where root could (as "nobody" when we are root).
// Returns the child's exit code: 0 passed, 77 no unprivileged user available, anything else a failed check.
int runUnprivileged(const fs::path& shared, const std::function<int()>& check) {
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            // The order matters: chown needs root, and the group must change before the user,
            // because setgid is refused once root is given up.
            if (chown(shared.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
        }
        // _exit ends the child here. Returning would run the rest of the test twice, along with
        // destructors that belong to the parent.
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 100, which no check returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Each case prepares the data folder, then expects the store to open, log one line and work in memory or fresh;
// where a store of ours was saved there and can still be read, its values are used.
struct Locked {
    const char* name;
    // Runs in the child after root rights are dropped, so the files it makes belong to the
    // unprivileged user.
    std::function<void(const fs::path& folder)> prepare;
    bool expectPersistent;
    bool keepsSaved = false;
};

// Saving comes first, as a folder without write permission takes no new files, journals included.
// The temporary store is closed before the lock is set.
void saveAndLock(const fs::path& folder) {
    PrefStore::open(folder / "prefs.db")->setInt("saved", 4);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
}

// The test looks for the word "missing" in a name and then puts the store in a subfolder that does
// not exist, so keep that word out of other names.
const Locked kLocked[] = {
    {"read-only data folder", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec); }, false},
    {"read-only parent of a missing data folder",
     [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec); }, false},
    {"folder in the file's place inside a read-only folder",
     [](const fs::path& f) {
         fs::create_directory(f / "prefs.db");
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
     }, false},
    {"read-only data folder holding a saved store", saveAndLock, false, true},
    {"unreadable file", [](const fs::path& f) {
         makeLargeStore(f / "prefs.db");
         // Renaming needs rights on the folder, not on the file, so this file can still be moved
         // aside and a persistent store made in its place.
         fs::permissions(f / "prefs.db", fs::perms::none);
     }, true},
};

TEST_F(StoreTest, UnwritableOrUnreadablePlacesStillGiveAWorkingStore) {
    for (const Locked& place : kLocked) {
        SCOPED_TRACE(place.name);
        TempFolder root;
        // The child may run as another user and must be able to pass through this folder to reach
        // `data`.
        fs::permissions(root.path, fs::perms::all);
        fs::path data = root.path / "data";
        fs::create_directory(data);
        bool missingFolder = std::string_view(place.name).find("missing") != std::string_view::npos;
        fs::path file = missingFolder ? data / "sub" / "prefs.db" : data / "prefs.db";
        int code = runUnprivileged(data, [&] {
            place.prepare(data);
            // If the folder is still writable, permissions do not bind for this user and the case
            // would prove nothing.
            if (access(data.c_str(), W_OK) == 0 && !place.expectPersistent) return 77;
            sj::clearLoggedLines();
            auto store = PrefStore::open(file);
            if (storeLogLines().size() != 1) return 1;
            if (store->persistent() != place.expectPersistent) return 2;
            store->setInt("k", -5);
            if (store->getInt("k") != -5 || storeLogLines().size() != 1) return 3;
            if (place.expectPersistent && !fs::exists(data / "prefs.db.broken-1")) return 4;
            if (store->getInt("saved") != (place.keepsSaved ? 4 : 0)) return 5;
            return 0;
        });
        // Skipping returns from the whole test, so the remaining cases are not tried either.
        if (code == 77) GTEST_SKIP() << "cannot make a folder read-only for this user (root without 'nobody')";
        EXPECT_EQ(code, 0) << "1: not exactly one log line, 2: wrong persistence, 3: value not kept, 4: file not kept, 5: saved values wrong";
    }
}

// ---- Crash safety: a writer process killed with SIGKILL at random moments ----

struct WriterRun {
    std::vector<std::string> reported; // complete lines only; a cut-off last line was still in flight
};

// Appends whatever the pipe holds until `until` returns true, the pipe closes or a second passes.
void readPipe(int fd, std::string& output, const std::function<bool()>& until) {
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (!until() && poll(&p, 1, 1000) > 0) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        output.append(buffer, static_cast<size_t>(n));
    }
}

// Starts the writer and kills it `delay` after it started, or after its first reported write when `afterFirstWrite`.
WriterRun runWriterAndKill(const fs::path& folder, unsigned seed, std::chrono::microseconds delay, bool afterFirstWrite) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added, so stdout must be duplicated from the pipe
    // before the original descriptor is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = SJ_STORE_WRITER, dir = folder.string(), seedText = std::to_string(seed);
    char* argv[] = {program.data(), dir.data(), seedText.data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its own write end; otherwise the pipe would not report its end after the
    // writer dies, and the last read would sit out its timeout.
    close(fds[1]);
    std::string output;
    if (afterFirstWrite) readPipe(fds[0], output, [&] { return output.find('\n') != std::string::npos; });
    usleep(static_cast<useconds_t>(delay.count()));
    kill(pid, SIGKILL);
    // Waiting makes sure the writer is gone, and its file locks with it, before the caller opens
    // the store.
    waitpid(pid, nullptr, 0);
    // Lines printed before the kill are still in the pipe, and they count as reported.
    readPipe(fds[0], output, [] { return false; });
    close(fds[0]);
    WriterRun run;
    // From "set a 1\nset b" this takes "set a 1", then finds no further newline and drops the
    // tail.
    for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        run.reported.push_back(output.substr(start, end - start));
    return run;
}

// Replays one reported line on the map: "set k -5" stores -5 under k, "del k" removes it. Fields
// are split at spaces, so keys must not contain any.
void apply(const std::string& line, std::map<std::string, int32_t>& expected) {
    std::istringstream in(line);
    std::string op, key;
    in >> op >> key;
    if (op == "set") {
        long long value = 0;
        in >> value;
        expected[key] = static_cast<int32_t>(value);
    } else {
        ASSERT_EQ(op, "del") << line;
        expected.erase(key);
    }
}

// All rounds share one folder and one map, so each writer continues from what the last one left.
// The fixed seed repeats the delays, but where a kill lands still depends on timing.
TEST_F(StoreTest, EveryReportedWriteSurvivesSigkill) {
    const int kills = std::getenv("SJ_LONG") ? 1000 : 200;
    std::mt19937 rng(2024);
    // Most kills land among the writes; one in five lands while the writer is still opening the store.
    std::uniform_int_distribution<int> delayMicros(0, 6000), percent(0, 99);
    std::map<std::string, int32_t> expected;
    size_t totalReported = 0, inFlightLanded = 0;
    for (int i = 0; i < kills; ++i) {
        // Values 20 to 99 wait for a first reported write, which is 80 in 100; the rest start the
        // delay at launch.
        bool duringWrites = percent(rng) >= 20;
        WriterRun run = runWriterAndKill(folder.path, static_cast<unsigned>(i), std::chrono::microseconds(delayMicros(rng)),
                                         duringWrites);
        for (const auto& line : run.reported) apply(line, expected);
        totalReported += run.reported.size();

        sj::clearLoggedLines();
        auto store = PrefStore::open(folder.file());
        ASSERT_TRUE(storeLogLines().empty()) << "kill " << i << ": " << storeLogLines().front();
        ASSERT_TRUE(store->persistent());
        std::map<std::string, int32_t> actual;
        for (const auto& [key, value] : store->all()) actual[key] = value;
        // Only the one unreported call in flight may differ, and it touches a single key.
        std::vector<std::string> differing;
        // This loop finds added and changed keys and the next finds lost ones, so no key counts
        // twice. With {a:1, b:2} expected and {a:1, b:3, c:4} found, b and c differ and the round
        // fails.
        for (const auto& [key, value] : actual)
            if (auto it = expected.find(key); it == expected.end() || it->second != value) differing.push_back(key);
        for (const auto& [key, value] : expected)
            if (!actual.count(key)) differing.push_back(key);
        std::string keys;
        for (const auto& key : differing) keys += " " + key;
        ASSERT_LE(differing.size(), 1u) << "kill " << i << ": lost or changed keys:" << keys;
        inFlightLanded += differing.size();
        // An unreported write that reached the disk becomes part of the expected state; otherwise
        // the next round would count it again.
        expected = actual;
    }
    // Guards against an empty pass: without reported writes there would be nothing to lose.
    EXPECT_GT(totalReported, static_cast<size_t>(kills)) << "the writer must get writes done between kills";
    RecordProperty("reported_writes", static_cast<int>(totalReported));
    RecordProperty("in_flight_landed", static_cast<int>(inFlightLanded));
}

} // namespace
