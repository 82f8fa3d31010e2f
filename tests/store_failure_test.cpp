// Tests of the store when the disk or the files misbehave: a really full file system (a small tmpfs), writes and
// reads failing through a SQLite VFS shim, companion files that cannot be used, locks, read-only files, and files
// whose schema carries a trigger, view, index or table of someone else.
#include "platform/store.h"
#include "store_crash/store_support.h"
#include <atomic>
#include <cstring>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <thread>

namespace {
using namespace store_support;
using sj::PrefStore;
using Rows = std::map<std::string, long long>;

// Builds the key of one finished-picture mark: mark(3) is "puzzleNewobrazek3(Clone)".
// store_writer's erase mode spells its keys the same way.
std::string mark(int n) { return "puzzleNewobrazek" + std::to_string(n) + "(Clone)"; }

using StoreFailureTest = QuietStoreTest;

// ---- A SQLite VFS over the default one whose files can be told to fail ----

// Reads of a main database fail with an I/O error while `failReads` is set; every write of any file fails as a
// full disk while `failWrites` is set. Registered as the default VFS while a FaultVfs object lives.
class FaultVfs {
public:
    // Static, because the callbacks below are captureless lambdas converted to C function pointers
    // and have no object to ask. Tests switch them while a store is open, and the next read or
    // write sees the change.
    static inline std::atomic<bool> failReads{false};
    static inline std::atomic<bool> failWrites{false};

    // Copies the default VFS, so deleting, access checks, time and randomness stay the real ones,
    // and replaces just the name, the file size and xOpen. A connection picks its VFS when it
    // opens, so the shim has to exist before the store that should fail.
    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "sj-fault";
        // SQLite allocates szOsFile bytes for a file handle. Asking for both sizes leaves room for
        // our File with the real VFS's own file straight behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = open;
        methods_ = {};
        // Version 3 tells SQLite that the shared-memory methods (version 2) and xFetch/xUnfetch
        // (version 3) are filled in. With version 1 it would not use the shared memory that
        // write-ahead logging normally needs.
        methods_.iVersion = 3;
        // The inner file may have no methods if its open did not set them; then there is nothing
        // to close.
        methods_.xClose = [](sqlite3_file* f) {
            int rc = inner(f)->pMethods ? inner(f)->pMethods->xClose(inner(f)) : SQLITE_OK;
            return rc;
        };
        // Limited to the main database, so a -wal or -journal file can still be read while the
        // flag is set.
        methods_.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            if (failReads && self(f)->mainDb) return SQLITE_IOERR_READ;
            return inner(f)->pMethods->xRead(inner(f), buffer, amount, offset);
        };
        // Covers the database, -wal and -journal alike, and refuses before the real file is
        // touched, so a failed write leaves no partial bytes. The -shm index is shared memory and
        // does not pass through here.
        methods_.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
            if (failWrites) return SQLITE_FULL;
            return inner(f)->pMethods->xWrite(inner(f), buffer, amount, offset);
        };
        // The plain forwards below hand over inner(f), not f: the real VFS keeps its state in its
        // own struct and would read our header as that state.
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); };
        methods_.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); };
        methods_.xLock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); };
        methods_.xUnlock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return inner(f)->pMethods->xFileControl(inner(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        // The shared memory is the real one, so a second connection, such as the one rowsOf opens,
        // coordinates with the store as usual.
        methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); };
        // A null page with SQLITE_OK is the agreed way to say "not mapped"; SQLite then falls back
        // to xRead, where failReads is checked.
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            // No memory-mapped reads, so that every read passes through xRead.
            *out = nullptr;
            (void)f, (void)offset, (void)amount;
            return SQLITE_OK;
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
            return inner(f)->pMethods->xUnfetch(inner(f), offset, p);
        };
        // The 1 makes it the default, so connections opened without naming a VFS go through it.
        // That includes those of rowsOf and sqlOn: a test can read rows while failWrites is set,
        // but not while failReads is.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Clears both flags so the next test starts without faults, then makes the real VFS the
    // default again. Stores opened through the shim must be closed first; the tests declare them
    // after it, or reset them before it.
    ~FaultVfs() {
        failReads = false;
        failWrites = false;
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

private:
    // base must stay the first member, because SQLite treats the handle as a plain sqlite3_file.
    // With 8-byte pointers the struct takes 16 bytes (8 for base, 1 for the flag, 7 of padding),
    // so the inner file starts at offset 16, suitably aligned.
    struct File {
        sqlite3_file base;
        bool mainDb;
    };
    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File)); }

    // SQLite passes raw memory of szOsFile bytes, so both method pointers are cleared before
    // anything can fail. The flags tell the main database from its -wal and -journal, which is
    // what xRead later relies on.
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = self(f);
        file->base.pMethods = nullptr;
        file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        inner(f)->pMethods = nullptr;
        int rc = real_->xOpen(real_, name, inner(f), flags, outFlags);
        // SQLite calls xClose only on a handle whose pMethods is set, so a failed open is left
        // without methods and is not closed through the shim.
        if (rc == SQLITE_OK && inner(f)->pMethods) file->base.pMethods = &methods_;
        return rc;
    }

    // Shared by all objects of the class, so just one FaultVfs may live at a time: a second one
    // would find the shim as the default, take it for the real VFS, and open would call itself
    // without end.
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline sqlite3_io_methods methods_{};
};

// The value 4 is chosen to differ from 0, which getInt gives for a key that is not there, and from
// the 1 of the marks.
Rows savedRows() { return {{"saved", 4}, {mark(3), 1}, {"autoZapisPuzzle110", 1}}; }

// The store closes when this returns, so the caller can alter the files with no connection of ours
// still open on them.
void makeSavedStore(const fs::path& file) {
    auto store = PrefStore::open(file);
    for (const auto& [key, value] : savedRows()) store->setInt(key, static_cast<int32_t>(value));
}

// Runs one store through working, failing and working writes. The declaration order matters: the
// store is destroyed first, then the shim, then the folder.
TEST_F(StoreFailureTest, FailedWritesWaitAndAreSavedTogetherWithTheNextWriteThatWorks) {
    TempFolder folder;
    FaultVfs vfs;
    auto store = PrefStore::open(folder.file());
    store->setInt("a", 1);
    store->setInt("b", 2);
    // Five marks with a and b make the seven rows expected below.
    for (int n = 0; n < 5; ++n) store->setInt(mark(n), 1);
    const Rows before = rowsOf(folder.file());
    ASSERT_EQ(before.size(), 7u);
    // Forgets earlier lines, so the counts below start with the first failed write.
    sj::clearLoggedLines();

    // From here changes stay in memory. The first failure is logged with its key; the later ones
    // add no line.
    FaultVfs::failWrites = true;
    store->setInt("a", 10);
    EXPECT_FALSE(store->persistent());
    store->deleteKey("b");
    // A second change to a replaces the one already waiting, so a counts once and ends as 11.
    // Deletions wait in the same way as values do.
    store->setInt("a", 11);
    store->deleteKeys({mark(0), mark(1), mark(2), mark(3), mark(4)});
    store->setInt("c", 3);
    EXPECT_FALSE(store->retryPending()) << "the disk still refuses";
    EXPECT_EQ(store->pendingCount(), 8u) << "one waiting change per key: a, b, five marks, c";
    EXPECT_EQ(store->all(), (std::vector<std::pair<std::string, int32_t>>{{"a", 11}, {"c", 3}})) << "reads see every change";
    EXPECT_EQ(rowsOf(folder.file()), before) << "nothing of it reached the disk";
    ASSERT_EQ(storeLogLines().size(), 1u) << joined(storeLogLines());
    EXPECT_NE(storeLogLines()[0].find("could not save 'a'"), std::string::npos) << storeLogLines()[0];

    FaultVfs::failWrites = false;
    // Writing d takes the eight waiting changes along. The log says 8 and not 9, because d itself
    // did not wait.
    store->setInt("d", 4);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->pendingCount(), 0u);
    // The absence of b and the five marks shows that waiting deletions reach the file too, not
    // just values.
    EXPECT_EQ(rowsOf(folder.file()), (Rows{{"a", 11}, {"c", 3}, {"d", 4}}));
    ASSERT_EQ(storeLogLines().size(), 2u) << joined(storeLogLines());
    EXPECT_NE(storeLogLines()[1].find("saving works again; 8 changes that were waiting are saved"), std::string::npos)
        << storeLogLines()[1];
}

// Closes a store twice with a change waiting: first after the disk has recovered, then while it
// still fails.
TEST_F(StoreFailureTest, WhatStillWaitsIsTriedOnceMoreWhenTheStoreCloses) {
    TempFolder folder;
    FaultVfs vfs;
    auto store = PrefStore::open(folder.file());
    FaultVfs::failWrites = true;
    store->setInt("finished", 1);
    // Writing works again, but no other call follows, so only the close can save the change.
    FaultVfs::failWrites = false;
    store.reset();
    EXPECT_EQ(rowsOf(folder.file()), (Rows{{"finished", 1}}));

    store = PrefStore::open(folder.file());
    FaultVfs::failWrites = true;
    store->setInt("lost", 1);
    // Drops the line about the failed write itself, leaving just the one that the close logs.
    sj::clearLoggedLines();
    store.reset();
    // Switched back after the reset, so that the last try made by the close still meets the full
    // disk.
    FaultVfs::failWrites = false;
    ASSERT_EQ(storeLogLines().size(), 1u);
    EXPECT_NE(storeLogLines()[0].find("1 changes could not be saved before the store closed"), std::string::npos)
        << storeLogLines()[0];
}

// ---- A really full file system: a tmpfs of a few pages in a mount namespace of a child process ----

// Runs `check` in a child process with its own mount namespace, where `folder` is a fresh tmpfs of `bytes`.
// Root makes the namespace directly; anyone else through a user namespace. "skip: ..." where neither works.
std::string onSmallDisk(size_t bytes, const std::function<std::string(const fs::path&)>& check) {
    // Made in the parent, so the parent removes it. The tmpfs is mounted in the child's namespace
    // alone and goes away with the child, leaving an empty folder here.
    TempFolder mountPoint;
    return inChild([&]() -> std::string {
        if (unshare(CLONE_NEWNS) != 0) {
            // Read before the user namespace is entered: until a mapping is written, the ids
            // inside it show up as the overflow id, not the real ones.
            uid_t uid = getuid();
            gid_t gid = getgid();
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("skip: no mount namespace (") + std::strerror(errno) + ")";
            // An unprivileged process may write gid_map only after setgroups has been denied, so
            // this order is required. Each map line reads inside id, outside id, length: for uid
            // 1000, "0 1000 1" makes that user root inside the namespace.
            writeBytes("/proc/self/setgroups", "deny");
            writeBytes("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            writeBytes("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        // A new namespace can inherit shared propagation, which would carry the tmpfs back to the
        // parent's mounts. Marking the whole tree private stops that and has to come before the
        // mount.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("skip: cannot make the mounts private (") + std::strerror(errno) + ")";
        // For 512 * 1024 bytes this gives "size=524288,mode=0700".
        std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (mount("tmpfs", mountPoint.path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            return std::string("skip: cannot mount a tmpfs (") + std::strerror(errno) + ")";
        // Still in the child: the string comes back to the test through inChild's pipe.
        return check(mountPoint.path);
    });
}

// Fills the file system that holds `file` until it refuses a single byte more.
void fillDisk(const fs::path& file) {
    // Writes 64 KiB chunks first for speed. A chunk that fits partly gives a short count and the
    // loop goes on until nothing is taken; single bytes then use up whatever a chunk could not.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string chunk(1 << 16, 'x');
    while (write(fd, chunk.data(), chunk.size()) > 0) {
    }
    while (write(fd, "x", 1) == 1) {
    }
    close(fd);
}

// Returns from the enclosing function, which must give back a std::string. The checks run in a
// forked child, where a gtest assertion would not reach the parent's results; the text carries the
// condition and the child's log lines instead. The do/while makes it one statement.
#define REQUIRE(condition, message)                                                                                 \
    do {                                                                                                            \
        if (!(condition)) return std::string(message) + " [" #condition "]" + joined(storeLogLines());              \
    } while (0)

// Writes made while the disk is full: the picture just finished, a star piece, a switch turned off and an erase.
void changesWhileFull(PrefStore& store) {
    // Four calls touch five keys (marks 7, 3 and 4, the star piece and the switch), hence the
    // pending count of 5 in the tests.
    store.setInt(mark(7), 1);
    store.setInt("zapisPuzel1105", 1);
    store.deleteKey("autoZapisPuzzle110");
    store.deleteKeys({mark(3), mark(4)});
}

// Of the saved rows only "saved" remains: the switch and mark 3 are deleted, as is mark 4, which
// the tests add beforehand.
Rows afterChanges() {
    return {{"saved", 4}, {mark(7), 1}, {"zapisPuzel1105", 1}};
}

void reportSkip(const std::string& result) {
    if (result.rfind("skip: ", 0) == 0) GTEST_SKIP() << result;
}

TEST_F(StoreFailureTest, ChangesMadeWhileTheDiskIsFullAreSavedByTheNextWriteOnceSpaceIsBack) {
    std::string result = onSmallDisk(512 * 1024, [](const fs::path& disk) -> std::string {
        fs::path file = disk / "prefs.db";
        auto store = PrefStore::open(file);
        REQUIRE(store->persistent(), "the store on the small disk does not start persistent");
        for (const auto& [key, value] : savedRows()) store->setInt(key, static_cast<int32_t>(value));
        // Adds the second mark that changesWhileFull deletes, so both of its deletions have a row
        // to remove.
        store->setInt(mark(4), 1);
        sj::clearLoggedLines();
        fillDisk(disk / "filler");

        changesWhileFull(*store);
        REQUIRE(!store->persistent(), "the full disk never made a write fail");
        REQUIRE(store->pendingCount() == 5, "every change made while full should wait");
        REQUIRE(store->getInt(mark(7)) == 1 && !store->has(mark(3)), "reads must see the changes");
        // Five changes failed to be saved, yet saving started to fail only once.
        REQUIRE(storeLogLines().size() == 1, "one line when saving starts to fail");

        // Frees the space without telling the store, which finds out at its next write.
        fs::remove(disk / "filler");
        store->setInt("after", 2);
        REQUIRE(store->persistent() && store->pendingCount() == 0, "the next write should save everything waiting");
        REQUIRE(storeLogLines().size() == 2, "one line when saving works again");
        REQUIRE(storeLogLines()[1].find("5 changes that were waiting are saved") != std::string::npos,
                "the log should say how many were waiting");
        // Closes the store first, so the rows are read from what a finished run leaves behind.
        store.reset();
        Rows expected = afterChanges();
        expected["after"] = 2;
        REQUIRE(rowsOf(file) == expected, "not everything the child did is on disk");
        return "";
    });
    reportSkip(result);
    EXPECT_EQ(result, "");
}

// The disk full before the game starts: the run keeps its changes in memory and says why; once space is back,
// a picture finished then saves what waited with it, and what waits when nothing more is written is saved
// when the store closes at the end of the run.
TEST_F(StoreFailureTest, AStoreStartedOnAFullDiskSavesWhatWaitedOnceSpaceIsBack) {
    // The first round saves through another write, the second through the close alone.
    for (bool finishAfter : {true, false}) {
        SCOPED_TRACE(finishAfter ? "a picture finished after space is back" : "nothing written after space is back");
        std::string result = onSmallDisk(512 * 1024, [&](const fs::path& disk) -> std::string {
            fs::path file = disk / "prefs.db";
            fillDisk(disk / "filler");
            sj::clearLoggedLines();
            // Opening does not fail outright: the store comes back usable, but in memory.
            auto store = PrefStore::open(file);
            REQUIRE(!store->persistent(), "a store on a full disk cannot be persistent");
            REQUIRE(storeLogLines().size() == 1, "one line when the store cannot be opened");
            REQUIRE(storeLogLines()[0].find("the disk is full") != std::string::npos, "the line should say the disk is full");
            store->setInt(mark(7), 1);
            store->setInt("zapisPuzel1105", 1);
            REQUIRE(store->getInt(mark(7)) == 1 && store->pendingCount() == 2, "the changes wait in memory");
            // The one line is still the one from opening; neither waiting write adds another.
            REQUIRE(storeLogLines().size() == 1, "writes that wait say nothing more");

            fs::remove(disk / "filler");
            Rows expected{{mark(7), 1}, {"zapisPuzel1105", 1}};
            if (finishAfter) {
                // This key is the third change, but the log counts the 2 that waited before it.
                store->setInt(mark(8), 1);
                expected[mark(8)] = 1;
                REQUIRE(store->persistent() && store->pendingCount() == 0, "the write after space is back saves everything");
                REQUIRE(storeLogLines().size() == 2 &&
                            storeLogLines()[1].find("2 changes that were waiting are saved") != std::string::npos,
                        "one line says the waiting changes are saved");
            }
            // In the round without a further write, this is the last chance for the two changes to
            // reach the disk.
            store.reset();
            REQUIRE(rowsOf(file) == expected, "not everything the run did is on disk");
            auto reopened = PrefStore::open(file);
            REQUIRE(reopened->persistent() && reopened->getInt(mark(7)) == 1, "the next run finds the store");
            return "";
        });
        reportSkip(result);
        EXPECT_EQ(result, "");
    }
}

TEST_F(StoreFailureTest, RetryPendingSavesWaitingChangesWithoutAnotherWriteAtMostOnceASecond) {
    std::string result = onSmallDisk(512 * 1024, [](const fs::path& disk) -> std::string {
        fs::path file = disk / "prefs.db";
        auto store = PrefStore::open(file);
        for (const auto& [key, value] : savedRows()) store->setInt(key, static_cast<int32_t>(value));
        store->setInt(mark(4), 1);
        // With nothing pending, retryPending answers true, so its result means "nothing is left
        // waiting" and not "something was saved".
        REQUIRE(store->retryPending(), "nothing waits yet");
        fillDisk(disk / "filler");
        changesWhileFull(*store);
        REQUIRE(!store->retryPending(), "the disk is still full");
        REQUIRE(store->pendingCount() == 5, "every change made while full should wait");

        fs::remove(disk / "filler");
        // There is room again, but the last try was moments ago, so the call returns false with
        // all five still waiting. This relies on the steps since that try taking less than a
        // second.
        REQUIRE(!store->retryPending() && store->pendingCount() == 5, "a retry within a second of the last try waits");
        // Sleeps 50 ms beyond the one-second limit, so the next retry is allowed to touch the
        // disk.
        std::this_thread::sleep_for(std::chrono::milliseconds(1050));
        REQUIRE(store->retryPending() && store->persistent(), "a retry a second later saves");
        REQUIRE(store->pendingCount() == 0, "nothing should wait any more");
        REQUIRE(storeLogLines().back().find("5 changes that were waiting are saved") != std::string::npos,
                "the log should say how many were waiting");
        store.reset();
        REQUIRE(rowsOf(file) == afterChanges(), "not everything the child did is on disk");
        return "";
    });
    reportSkip(result);
    EXPECT_EQ(result, "");
}

// ---- Files that are fine but cannot be used now: one line, a run in memory, every file left where it is ----

struct Trouble {
    // Shown as the trace of a failing case. The entries are filled in by position and may leave
    // out the flags at the end: the I/O error sets false, false, true, while a plain entry keeps
    // the defaults.
    const char* name;
    // Makes the trouble next to a saved store; returns what takes it away again.
    std::function<std::function<void()>(const fs::path& folder)> make;
    bool valuesKept = true;  // the saved values can still be read and are used
    bool asNobody = false;   // needs a user that file modes apply to
    bool failReads = false;  // reads of the database fail with an I/O error (through the VFS shim)
};

// Captures the path by value, because the returned function runs long after make and its
// temporaries are gone.
std::function<void()> removing(const fs::path& path) {
    return [path] { fs::remove(path); };
}

// Most entries spoil one of the names SQLite uses beside a database: -wal, -shm or -journal. The
// others affect the database itself. Each builds its trouble and returns the matching undo, so
// troubleCase can treat them alike.
const Trouble kTroubles[] = {
    {"-shm is a FIFO", [](const fs::path& f) { mkfifo((f / "prefs.db-shm").c_str(), 0644); return removing(f / "prefs.db-shm"); }},
    {"-wal links to /dev/null",
     [](const fs::path& f) { fs::create_symlink("/dev/null", f / "prefs.db-wal"); return removing(f / "prefs.db-wal"); }},
    {"-wal links to another file",
     [](const fs::path& f) {
         // A real file with known bytes: had the store written through the link, the comparison of
         // snapshots would show letter.txt as changed. The undo removes the link and leaves the
         // letter.
         writeBytes(f / "letter.txt", "someone else's file");
         fs::create_symlink(f / "letter.txt", f / "prefs.db-wal");
         return removing(f / "prefs.db-wal");
     }},
    {"-wal links to nowhere",
     [](const fs::path& f) { fs::create_symlink(f / "nowhere", f / "prefs.db-wal"); return removing(f / "prefs.db-wal"); }},
    {"-shm is a folder", [](const fs::path& f) { fs::create_directory(f / "prefs.db-shm"); return removing(f / "prefs.db-shm"); }},
    {"-journal is a FIFO",
     [](const fs::path& f) { mkfifo((f / "prefs.db-journal").c_str(), 0644); return removing(f / "prefs.db-journal"); }},
    {"an I/O error reading the file", [](const fs::path&) { return std::function<void()>([] {}); }, false, false, true},
    {"the file is locked by another program",
     [](const fs::path& f) {
         // A second connection keeps an exclusive transaction open until the undo. Its row "held"
         // is rolled back there, so it must not appear among the saved values afterwards.
         sqlite3* locker = nullptr;
         sqlite3_open((f / "prefs.db").c_str(), &locker);
         sqlite3_exec(locker, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO sj_prefs VALUES('held', 1);",
                      nullptr, nullptr, nullptr);
         return std::function<void()>([locker] {
             sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(locker);
         });
     }},
    {"the file is read-only",
     [](const fs::path& f) {
         // Mode 0440 while the trouble lasts, 0600 after it. Root ignores these modes, so the
         // entry asks for the unprivileged user.
         fs::permissions(f / "prefs.db", fs::perms::owner_read | fs::perms::group_read);
         return std::function<void()>([f] { fs::permissions(f / "prefs.db", fs::perms::owner_read | fs::perms::owner_write); });
     },
     true, true},
    {"-wal cannot be opened",
     [](const fs::path& f) {
         // The file is written before its permissions are taken away. Removing it later needs
         // rights on the folder, not on the file.
         writeBytes(f / "prefs.db-wal", "");
         fs::permissions(f / "prefs.db-wal", fs::perms::none);
         return removing(f / "prefs.db-wal");
     },
     true, true},
};

// Names SQLite itself may create next to a database while it tries to read it (and removes again).
bool sqliteCompanion(const std::string& name) {
    // Judges the name alone; the caller also requires the file to be empty before it lets it pass.
    return name == "prefs.db-wal" || name == "prefs.db-shm";
}

// Opens the store twice: with the trouble present it must run in memory and leave the files alone,
// and once the trouble is undone it must open as if nothing had happened. Returns "" or the first
// failed check.
std::string troubleCase(const Trouble& trouble, const fs::path& folder) {
    makeSavedStore(folder / "prefs.db");
    std::function<void()> undo = trouble.make(folder);
    // Taken after make, so the trouble itself belongs to the state that has to survive.
    auto before = snapshot(folder);
    // Optional, so the shim can be removed partway through; the saved store was already written
    // through the real VFS.
    std::optional<FaultVfs> vfs;
    if (trouble.failReads) {
        vfs.emplace();
        FaultVfs::failReads = true;
    }
    sj::clearLoggedLines();
    auto store = PrefStore::open(folder / "prefs.db");
    REQUIRE(storeLogLines().size() == 1, "not exactly one log line");
    REQUIRE(storeLogLines()[0].find("is left as it is") != std::string::npos, "the line should say the file is left");
    REQUIRE(!store->persistent(), "the run should be in memory");
    // If the values cannot be read, "saved" gives 0, the same as a missing key.
    REQUIRE(store->getInt("saved") == (trouble.valuesKept ? 4 : 0), "the saved values are not what they should be");
    store->setInt("k", -5);
    REQUIRE(store->getInt("k") == -5 && storeLogLines().size() == 1, "a write in memory should work quietly");
    // The store goes before the shim, since its open files use the shim's methods.
    store.reset();
    vfs.reset();
    auto after = snapshot(folder);
    // New names are allowed only for an empty -wal or -shm: snapshot describes an empty regular
    // file as "file " with nothing after it.
    for (const auto& [name, what] : after)
        if (!before.count(name) && !(sqliteCompanion(name) && what == "file ")) return "the open left " + name + " behind";
    // For a vanished name, after[name] yields an empty string, which matches no description from
    // snapshot, so a removal is caught as well as a change.
    for (const auto& [name, what] : before)
        if (after[name] != what) return name + " was changed, moved or removed";

    undo();
    sj::clearLoggedLines();
    store = PrefStore::open(folder / "prefs.db");
    REQUIRE(store->persistent() && storeLogLines().empty(), "without the trouble the store should open as before");
    std::map<std::string, long long> values;
    for (const auto& [key, value] : store->all()) values[key] = value;
    // Exact equality also shows that "k", set during the run in memory, did not reach the file.
    REQUIRE(values == savedRows(), "the saved values should all be there once the trouble is gone");
    return "";
}

TEST_F(StoreFailureTest, FilesThatMayBeFineButCannotBeUsedAreLeftAsTheyAre) {
    for (const Trouble& trouble : kTroubles) {
        SCOPED_TRACE(trouble.name);
        TempFolder root;
        // mkdtemp makes the folder for its owner alone; opening it up lets the unprivileged user
        // reach the data folder inside.
        fs::permissions(root.path, fs::perms::all);
        fs::path folder = root.path / "data";
        fs::create_directory(folder);
        // A child per case, because giving up root cannot be taken back and would affect the cases
        // that follow.
        std::string result = inChild([&]() -> std::string {
            if (trouble.asNobody && geteuid() == 0) {
                // The order matters: chown needs root, and setgid must come before setuid, which
                // gives up the right to change the group. A run not started as root skips this,
                // since file modes already apply to it.
                if (chown(folder.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                    return "skip: no unprivileged user to run as";
            }
            return troubleCase(trouble, folder);
        });
        if (result.rfind("skip: ", 0) == 0) {
            // Prints the reason and goes on, so one case that cannot run here does not end the
            // loop for the rest.
            std::printf("[  SKIPPED ] %s: %s\n", trouble.name, result.c_str());
            continue;
        }
        EXPECT_EQ(result, "");
    }
}

// ---- Files whose schema holds more than our table: moved aside as not ours, and nothing in them ever runs ----

struct ForeignSchema {
    // Each statement is run on a valid saved store and leaves its table and rows intact, so the
    // extra schema object is the sole difference.
    const char* name;
    const char* sql;
};

// The triggers would show if they ran: with "wipe" active, inserting a key deletes every other
// row.
const ForeignSchema kForeignSchemas[] = {
    {"a trigger on our table", "CREATE TRIGGER wipe AFTER INSERT ON sj_prefs BEGIN DELETE FROM sj_prefs WHERE key <> new.key; END"},
    {"an update trigger on our table", "CREATE TRIGGER zero AFTER UPDATE ON sj_prefs BEGIN DELETE FROM sj_prefs; END"},
    {"a view of our table", "CREATE VIEW finished AS SELECT key FROM sj_prefs WHERE key LIKE 'puzzleNew%'"},
    {"an extra index on our table", "CREATE INDEX byValue ON sj_prefs(value)"},
    {"a table besides ours", "CREATE TABLE notes(body TEXT)"},
};

TEST_F(StoreFailureTest, AStoreWithTriggersViewsOrIndexesIsSetAsideAsForeign) {
    for (const ForeignSchema& schema : kForeignSchemas) {
        SCOPED_TRACE(schema.name);
        TempFolder folder;
        makeSavedStore(folder.file());
        ASSERT_EQ(sqlOn(folder.file(), schema.sql), "");
        // Read after the schema change and before the store opens the file, so it is the exact
        // content the set-aside copy must have.
        std::string bytes = readBytes(folder.file());
        sj::clearLoggedLines();

        auto store = PrefStore::open(folder.file());

        ASSERT_EQ(storeLogLines().size(), 1u) << joined(storeLogLines());
        EXPECT_NE(storeLogLines()[0].find("besides the store's table"), std::string::npos) << storeLogLines()[0];
        EXPECT_NE(storeLogLines()[0].find("moved aside to " + (folder.path / "prefs.db.broken-1").string()), std::string::npos);
        EXPECT_EQ(readBytes(folder.path / "prefs.db.broken-1"), bytes) << "kept byte for byte";
        // The three saved rows are still there, so neither trigger fired while the file was
        // examined and moved.
        EXPECT_EQ(rowsOf(folder.path / "prefs.db.broken-1"), savedRows()) << "nothing in it ran";
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->all().empty());
        // The same key is written twice, to cover both a new row and a changed one in the fresh
        // file.
        store->setInt("after", 1);
        store->setInt("after", 2);
        store.reset();
        sj::clearLoggedLines();
        // The temporary store closes at the end of this statement, before the log is checked.
        EXPECT_EQ(PrefStore::open(folder.file())->getInt("after"), 2);
        EXPECT_TRUE(storeLogLines().empty()) << "the fresh store is ours";
    }
}

// The triggers arrive through a second connection after the store has opened, so looking at the
// schema on opening would not be enough to keep them from running.
TEST_F(StoreFailureTest, ATriggerAddedWhileTheStoreIsOpenNeverRuns) {
    TempFolder folder;
    auto store = PrefStore::open(folder.file());
    store->setInt("a", 1);
    store->setInt("b", 2);
    // One trigger for each kind of change; "keep" uses RAISE(IGNORE), which would make a deletion
    // quietly do nothing.
    ASSERT_EQ(sqlOn(folder.file(),
                    "CREATE TRIGGER wipe AFTER INSERT ON sj_prefs BEGIN DELETE FROM sj_prefs WHERE key <> new.key; END;"
                    "CREATE TRIGGER zero AFTER UPDATE ON sj_prefs BEGIN DELETE FROM sj_prefs; END;"
                    "CREATE TRIGGER keep BEFORE DELETE ON sj_prefs BEGIN SELECT RAISE(IGNORE); END;"),
              "");
    // The three calls make a new row, change one and delete one. Active triggers would leave
    // traces: "wipe" would drop a and b when c is inserted, "zero" would empty the table on an
    // update, and "keep" would hold on to b. The expected rows, a = 5 and c = 3, rule that out.
    store->setInt("c", 3);
    store->setInt("a", 5);
    store->deleteKeys({"b"});
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(rowsOf(folder.file()), (Rows{{"a", 5}, {"c", 3}}));
}

} // namespace
