// The preference store on SQLite: recognising our file, telling damage from trouble, creating a store safely while
// another process may do the same, and durable writes that are kept and retried when the disk refuses them.
// Reads are served from a map loaded at open, so they cannot fail and always agree with the last write of the run.
#include "platform/store.h"
#include "platform/log.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <random>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace sj {
namespace fs = std::filesystem;

// What opening learnt about the file at the store's path.
struct StoreFinding {
    enum Verdict {
        Ours,    // a store of ours, in use
        Missing, // nothing there: a new store is made
        Foreign, // damaged, or not a store of ours: moved aside, a new store is made
        Trouble, // possibly fine but not usable now (I/O error, lock, companion file, read-only): left as it is
    };
    Verdict verdict = Ours;
    std::string why; // follows the file's name in the log line
    bool busy = false; // another process held the file for a moment: worth another look, not a verdict
};

namespace {
using Finding = StoreFinding;

// "SjPr": marks a SQLite file as this game's preference store.
constexpr int32_t kApplicationId = 0x536A5072;
constexpr const char* kCreateTable =
    "CREATE TABLE sj_prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSetSql =
    "INSERT INTO sj_prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM sj_prefs WHERE key = ?1";
// SQLite keeps these next to the database; they belong to it and travel with it when it is set aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kBusyMillis = 2000;
constexpr int kBusyLooks = 20;   // how often opening looks again at a store another process holds
// How long a process waits for another that is creating or repairing the store in the same folder.
constexpr auto kFolderLockWait = std::chrono::seconds(5);
constexpr auto kRetryInterval = std::chrono::seconds(1);

// What a failure means for the player, from SQLite's result code and the system's error behind it; "" when
// neither says more than SQLite's own message.
std::string causeOf(int rc, int systemError) {
    int primary = rc & 0xff;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) return "the disk is full";
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return "the file is damaged";
    if (primary == SQLITE_READONLY || systemError == EACCES || systemError == EPERM || systemError == EROFS)
        return "the folder cannot be written";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program holds the file";
    if (primary == SQLITE_IOERR || systemError == EIO) return "the disk reports an error";
    return "";
}

// "<cause> (<detail>)", or the detail alone where the cause is unknown.
std::string explained(const std::string& cause, const std::string& detail) {
    return cause.empty() ? detail : cause + " (" + detail + ")";
}

std::string systemFailure(int error) { return explained(causeOf(SQLITE_OK, error), std::strerror(error)); }

Finding foreign(std::string why) { return {Finding::Foreign, std::move(why)}; }
Finding trouble(std::string why) { return {Finding::Trouble, std::move(why)}; }

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// SQLite's message for the last failure on `db`, after what it means for the player.
std::string failureOf(sqlite3* db, int rc) { return explained(causeOf(rc, db ? sqlite3_system_errno(db) : 0), errorOf(db)); }

// Only SQLite's own verdict that the bytes are wrong counts as damage; an I/O error, a lock, a file that cannot be
// opened or written, or a lack of memory says nothing about the file, so it is trouble and the file stays.
Finding fromSqlite(sqlite3* db, int rc, const std::string& doing) {
    int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return foreign("is damaged (" + errorOf(db) + ")");
    // What happened, where it is known, says more than what the store was doing at the time.
    std::string cause = causeOf(rc, db ? sqlite3_system_errno(db) : 0);
    Finding found = trouble((cause.empty() ? doing : "cannot be used: " + cause) + " (" + errorOf(db) + ")");
    found.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    return found;
}

PrefStore::Db openDb(const std::string& file, int flags, int& rc, int busyMillis = kBusyMillis) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    PrefStore::Db db(raw);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(raw, busyMillis);
    return db;
}

// No trigger or view of a file runs on this connection, and the schema cannot be written through it; the schema
// check already refuses files that have any, this keeps one added while the game runs from acting either.
void harden(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

PrefStore::Stmt prepare(sqlite3* db, const char* sql, int* rc = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (rc) *rc = result;
    return PrefStore::Stmt(raw);
}

// Runs a one-row query and hands back its first column as text; SQLite's result code.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    int rc = SQLITE_OK;
    PrefStore::Stmt stmt = prepare(db, sql, &rc);
    if (!stmt) return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt.get(), 0) : nullptr;
    out = text ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
}

std::string textAt(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Our schema is exactly one table; a trigger, view, index or table besides it (added by hand or by another program)
// would change what our writes do, so such a file is not ours.
Finding checkSchema(sqlite3* db) {
    int rc = SQLITE_OK;
    PrefStore::Stmt stmt = prepare(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY rowid", &rc);
    if (!stmt) return fromSqlite(db, rc == SQLITE_OK ? SQLITE_ERROR : rc, "cannot be read");
    bool ourTable = false;
    std::string other;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::string type = textAt(stmt.get(), 0), name = textAt(stmt.get(), 1), sql = textAt(stmt.get(), 2);
        if (type == "table" && name == "sj_prefs" && sql == kCreateTable) ourTable = true;
        else if (name == "sj_prefs") return foreign("has an unknown layout");
        else if (other.empty()) other = type + " '" + name + "'";
    }
    if (rc != SQLITE_DONE) return fromSqlite(db, rc, "cannot be read");
    if (!ourTable) return foreign("has an unknown layout");
    if (!other.empty()) return foreign("has a " + other + " besides the store's table");
    return {};
}

// Whether the file at `file`, open on `db`, is a usable store of ours.
Finding checkOurs(sqlite3* db, const fs::path& file) {
    std::string result;
    if (int rc = queryText(db, "PRAGMA quick_check", result); rc != SQLITE_OK) return fromSqlite(db, rc, "cannot be read");
    if (result != "ok") return foreign("is damaged (" + result + ")");
    std::error_code ec;
    if (fs::file_size(file, ec) == 0 && !ec) return foreign("is empty");
    if (int rc = queryText(db, "PRAGMA application_id", result); rc != SQLITE_OK) return fromSqlite(db, rc, "cannot be read");
    if (result != std::to_string(kApplicationId)) return foreign("belongs to another program (application id " + result + ")");
    return checkSchema(db);
}

// A companion that is not a plain file we may write (a FIFO, a link to /dev/null or elsewhere, a folder) makes
// SQLite fail or, worse, write where it points; the store then stays away from all of it.
Finding checkCompanions(const fs::path& file) {
    for (const char* companion : kCompanions) {
        fs::path path = withSuffix(file, companion);
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) continue;
            return trouble("cannot be used: its companion " + path.filename().string() + " cannot be looked at (" +
                           std::strerror(errno) + ")");
        }
        const char* kind = S_ISREG(st.st_mode)    ? nullptr
                           : S_ISLNK(st.st_mode)  ? "a link"
                           : S_ISFIFO(st.st_mode) ? "a FIFO"
                           : S_ISDIR(st.st_mode)  ? "a folder"
                                                  : "a device or socket";
        if (kind) return trouble("cannot be used: its companion " + path.filename().string() + " is " + kind + ", not a file");
        if (access(path.c_str(), R_OK | W_OK) != 0)
            return trouble("cannot be used: its companion " + path.filename().string() + " cannot be opened (" +
                           std::strerror(errno) + ")");
    }
    return {};
}

// A stored value outside the 32-bit range (an edited or damaged file) reads as 0.
int32_t valueOf(sqlite3_stmt* row, std::string_view key) {
    if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 1);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
    }
    const unsigned char* text = sqlite3_column_text(row, 1);
    logLine("prefs: key '" + std::string(key) + "' holds " + (text ? reinterpret_cast<const char*>(text) : "nothing") +
            ", not a 32-bit integer; it reads as 0");
    return 0;
}

int readAll(sqlite3* db, PrefStore::Values& values) {
    int rc = SQLITE_OK;
    PrefStore::Stmt stmt = prepare(db, "SELECT key, value FROM sj_prefs", &rc);
    if (!stmt) return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        std::string k(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)));
        values[k] = valueOf(stmt.get(), k);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Each write is its own transaction; in WAL mode with full sync it is on disk once the statement returns.
Finding configure(sqlite3* db) {
    std::string mode;
    if (int rc = queryText(db, "PRAGMA journal_mode = WAL", mode); rc != SQLITE_OK)
        return fromSqlite(db, rc, "cannot be set up for writing");
    if (mode != "wal") return trouble("cannot be set up for writing (it stays in " + mode + " journal mode)");
    if (int rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fromSqlite(db, rc, "cannot be set up for writing");
    return {};
}

// An "immutable" URI lets SQLite read a file without the lock files it cannot create in a read-only folder.
std::string immutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A store of ours that can be read but not used: its values, for this run in memory. Only the database file is
// read (its companions are not touched), so it cannot change anything on disk.
bool readOnly(const fs::path& file, PrefStore::Values& values) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    int rc = SQLITE_OK;
    PrefStore::Db db = openDb(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
    if (rc != SQLITE_OK) return false;
    harden(db.get());
    PrefStore::Values read;
    if (checkOurs(db.get(), file).verdict != Finding::Ours || readAll(db.get(), read) != SQLITE_OK) return false;
    values = std::move(read);
    return true;
}

// Only for files this process made itself (its uniquely named new store).
void removeWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* companion : kCompanions) fs::remove(withSuffix(file, companion), ec);
}

// A name no other process uses: "<file>.new-<pid>-<random>", created here so that it cannot be anyone else's.
bool createUnique(const fs::path& file, fs::path& fresh, std::string& error) {
    std::random_device device;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".new-%ld-%08x", static_cast<long>(getpid()), static_cast<unsigned>(device()));
        fresh = withSuffix(file, suffix);
        int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno != EEXIST) break;
    }
    error = systemFailure(errno);
    return false;
}

// Builds an empty store under a new unique name next to `file`; "" on success, otherwise why it could not be written.
std::string buildEmpty(const fs::path& file, fs::path& fresh) {
    std::string error;
    if (!createUnique(file, fresh, error)) return error;
    int rc = SQLITE_OK;
    PrefStore::Db db = openDb(fresh.string(), SQLITE_OPEN_READWRITE, rc);
    // Nobody reads this file before it is complete and synced below, so it is built without SQLite's syncs and
    // journal files, in one transaction; the journal mode then turns to WAL in the file's header.
    std::string script = std::string("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; BEGIN; PRAGMA application_id = ") +
                         std::to_string(kApplicationId) + "; " + kCreateTable + "; COMMIT; PRAGMA journal_mode = WAL;";
    if (rc == SQLITE_OK) {
        harden(db.get());
        rc = sqlite3_exec(db.get(), script.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) error = failureOf(db.get(), rc);
    db.reset();
    // Everything is in the file itself before it turns to WAL; a WAL left at close would mean content that the file
    // put in place does not carry.
    if (error.empty() && present(withSuffix(fresh, "-wal"))) error = "the new store could not be completed";
    if (error.empty()) {
        int fd = ::open(fresh.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) error = "the new store cannot be synced: " + systemFailure(errno);
        if (fd >= 0) ::close(fd);
    }
    if (!error.empty()) removeWithCompanions(fresh);
    return error;
}

bool anyCompanion(const fs::path& file) {
    for (const char* companion : kCompanions)
        if (present(withSuffix(file, companion))) return true;
    return false;
}

// Moves the file (and whatever SQLite left next to it) to "<file>.broken-<n>", the first n not yet taken.
bool setAside(const fs::path& file, fs::path& aside, std::string& error) {
    int n = 1;
    while (present(withSuffix(file, ".broken-" + std::to_string(n)))) ++n;
    aside = withSuffix(file, ".broken-" + std::to_string(n));
    std::error_code ec;
    if (present(file)) fs::rename(file, aside, ec);
    for (const char* companion : kCompanions)
        if (!ec && present(withSuffix(file, companion)))
            fs::rename(withSuffix(file, companion), withSuffix(aside, companion), ec);
    error = ec.message();
    return !ec;
}

// Puts the new store at `file` only if nothing is there: a hard link never replaces a file, so a store another
// process put in place meanwhile is kept. Where hard links are not supported (FAT, the browser's file system)
// the rename is safe because the folder lock is held.
enum class Installed { Yes, SomeoneElses, Failed };
Installed install(const fs::path& fresh, const fs::path& file, std::string& error) {
    if (::link(fresh.c_str(), file.c_str()) == 0) {
        ::unlink(fresh.c_str());
        return Installed::Yes;
    }
    if (errno == EEXIST) {
        removeWithCompanions(fresh);
        return Installed::SomeoneElses;
    }
    std::error_code ec;
    fs::rename(fresh, file, ec);
    if (!ec) return Installed::Yes;
    error = ec.message();
    removeWithCompanions(fresh);
    return Installed::Failed;
}

// Makes a rename in the folder survive a power cut, not only a crash of the game.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// An exclusive lock on the data folder while a process looks at, creates or repairs the store, so that two games
// starting together take turns: the second finds the first one's finished store. Released at the end of open.
class FolderLock {
public:
    enum State { Held, Unavailable, TimedOut };

    FolderLock(const fs::path& folder, std::chrono::milliseconds wait) {
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return; // a folder we cannot open can hold no lock; go on without one
        auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                state_ = Held;
                return;
            }
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return; // a file system without locks
            if (std::chrono::steady_clock::now() >= deadline) {
                state_ = TimedOut;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_); // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = Unavailable;
};

} // namespace

void PrefStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefStore::FinalizeStmt::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

PrefStore::PrefStore(Passkey, Db db, Values values) : db_(std::move(db)), values_(std::move(values)) {
    if (!db_) return;
    set_ = prepare(db_.get(), kSetSql);
    delete_ = prepare(db_.get(), kDeleteSql);
}

// A last try for what is still waiting; what cannot be saved now is lost with the run, and the log says so.
PrefStore::~PrefStore() {
    if (!saves() || pending_.empty()) return;
    save(pending_.size());
    if (!pending_.empty())
        logLine("prefs: " + std::to_string(pending_.size()) + " changes could not be saved before the store closed");
}

std::unique_ptr<PrefStore> PrefStore::memoryOnly(const std::string& why, Values values) {
    auto store = std::make_unique<PrefStore>(Passkey{}, nullptr, std::move(values));
    store->problem_ = why;
    return store;
}

// Trouble with a file that may be fine: every file stays where it is; its values are used if it can be read.
std::unique_ptr<PrefStore> PrefStore::leftAsItIs(const fs::path& file, const std::string& why) {
    std::string line = file.string() + " " + why + "; it is left as it is";
    if (Values saved; readOnly(file, saved)) return memoryOnly(line + " and its values are used", std::move(saved));
    return memoryOnly(line);
}

std::unique_ptr<PrefStore> PrefStore::load(const fs::path& file, Finding& finding, bool patient) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        finding = foreign("is not a regular file");
        return nullptr;
    }
    // A file this user may not read at all can never be one of ours to use; it is kept, moved aside. One that can
    // be read but not written is left alone before SQLite would make its companions for it.
    if (access(file.c_str(), R_OK) != 0) {
        bool denied = errno == EACCES || errno == EPERM;
        finding = denied ? foreign("cannot be read by this user") : trouble(std::string("cannot be opened (") + std::strerror(errno) + ")");
        return nullptr;
    }
    if (access(file.c_str(), W_OK) != 0) {
        finding = trouble(std::string("cannot be written (") + std::strerror(errno) + ")");
        return nullptr;
    }
    if (finding = checkCompanions(file); finding.verdict != Finding::Ours) return nullptr;
    int rc = SQLITE_OK;
    Db db = openDb(file.string(), SQLITE_OPEN_READWRITE, rc, patient ? kBusyMillis : 0);
    if (rc != SQLITE_OK) {
        finding = fromSqlite(db.get(), rc, "cannot be opened");
        return nullptr;
    }
    harden(db.get());
    if (finding = checkOurs(db.get(), file); finding.verdict != Finding::Ours) return nullptr;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        finding = trouble("cannot be written (it is read-only)");
        return nullptr;
    }
    if (finding = configure(db.get()); finding.verdict != Finding::Ours) return nullptr;
    Values values;
    if (rc = readAll(db.get(), values); rc != SQLITE_OK) {
        finding = fromSqlite(db.get(), rc, "cannot be read");
        return nullptr;
    }
    auto store = std::make_unique<PrefStore>(Passkey{}, std::move(db), std::move(values));
    if (!store->set_ || !store->delete_) {
        finding = fromSqlite(store->db_.get(), sqlite3_errcode(store->db_.get()), "cannot be written");
        return nullptr;
    }
    return store;
}

// A store that could not be opened keeps its changes in memory and tries again with each write and retry.
std::unique_ptr<PrefStore> PrefStore::open(const fs::path& file) {
    if (file.empty()) return std::make_unique<PrefStore>(Passkey{}, nullptr, Values{});
    std::unique_ptr<PrefStore> store = attempt(file, true);
    if (store->db_) return store;
    logLine("prefs: " + store->problem_ + "; changes are kept in memory and saved as soon as the store can be opened");
    store->file_ = file;
    store->writeFailing_ = true;
    return store;
}

// One try at opening the store; `patient`: waiting a while for another process that holds it.
std::unique_ptr<PrefStore> PrefStore::attempt(const fs::path& file, bool patient) {
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    if (ec) return memoryOnly("cannot create the data folder " + file.parent_path().string() + " (" + ec.message() + ")");

    FolderLock lock(file.parent_path(), patient ? kFolderLockWait : std::chrono::milliseconds(0));
    Finding found{Finding::Missing, ""};
    if (present(file)) {
        // A second game that just made or repaired this store may hold it for a moment (WAL recovery, its first
        // write); that is a wait, not a reason to run without saving.
        for (int look = 0;; ++look) {
            if (auto store = load(file, found, patient)) return store;
            if (!found.busy || !patient || look == kBusyLooks) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(kBusyMillis / kBusyLooks));
        }
    } else if (anyCompanion(file)) {
        found = foreign("is missing but its journal files were left behind");
    }
    if (found.verdict == Finding::Trouble) return leftAsItIs(file, found.why);
    std::string what = found.verdict == Finding::Foreign ? file.string() + " " + found.why + " and " : "";
    if (lock.state() == FolderLock::TimedOut)
        return memoryOnly(what + "another process has been setting up the store in " + file.parent_path().string() +
                          " for too long; nothing there is changed");

    fs::path fresh;
    if (std::string error = buildEmpty(file, fresh); !error.empty()) {
        std::string unwritable = "cannot write to " + file.parent_path().string() + ": " + error;
        if (Values saved; readOnly(file, saved))
            return memoryOnly(file.string() + " can be read but " + unwritable + "; its values are used", std::move(saved));
        return memoryOnly(what + unwritable);
    }
    fs::path aside;
    std::string error;
    if (found.verdict == Finding::Foreign && !setAside(file, aside, error)) {
        removeWithCompanions(fresh);
        return memoryOnly(what + "cannot be moved aside (" + error + ")");
    }
    Installed installed = install(fresh, file, error);
    if (installed == Installed::Failed) return memoryOnly(what + "a new store cannot be put in place (" + error + ")");
    syncFolder(file.parent_path());
    Finding fault;
    auto store = load(file, fault, patient);
    if (!store) {
        std::string whose = installed == Installed::Yes ? "the new store " : "the store another process put in place ";
        return memoryOnly(what + whose + fault.why);
    }
    if (found.verdict == Finding::Foreign)
        logLine("prefs: " + what + "was moved aside to " + aside.string() + "; starting with an empty store");
    return store;
}

bool PrefStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t PrefStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void PrefStore::setInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    if (!saves()) return;
    size_t waiting = pending_.size();
    queue(std::string(key), value);
    save(waiting);
}

void PrefStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (!saves()) return;
    size_t waiting = pending_.size();
    queue(std::string(key), std::nullopt);
    save(waiting);
}

void PrefStore::deleteKeys(const std::vector<std::string>& keys) {
    for (const auto& key : keys)
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (!saves() || keys.empty()) return;
    size_t waiting = pending_.size();
    for (const auto& key : keys) queue(key, std::nullopt);
    save(waiting);
}

bool PrefStore::retryPending() {
    if (pending_.empty()) return true;
    if (std::chrono::steady_clock::now() < nextRetry_) return false;
    // A retry never waits for another process's lock; the next one comes a second later.
    if (db_) sqlite3_busy_timeout(db_.get(), 0);
    save(pending_.size());
    if (db_) sqlite3_busy_timeout(db_.get(), kBusyMillis);
    return pending_.empty();
}

// Opens the store that could not be opened before, without waiting for anyone; the values on disk, with the
// changes made meanwhile over them, are the store's from then on.
bool PrefStore::reopen() {
    std::unique_ptr<PrefStore> opened = attempt(file_, false);
    if (!opened->db_) return false;
    db_ = std::move(opened->db_);
    set_ = std::move(opened->set_);
    delete_ = std::move(opened->delete_);
    sqlite3_busy_timeout(db_.get(), kBusyMillis);
    values_ = std::move(opened->values_);
    for (const Change& change : pending_) {
        if (change.value) values_.insert_or_assign(change.key, *change.value);
        else if (auto it = values_.find(change.key); it != values_.end()) values_.erase(it);
    }
    return true;
}

size_t PrefStore::pendingCount() const { return pending_.size(); }

// The latest change of a key replaces an older one still waiting; the order is that of the latest changes.
void PrefStore::queue(std::string key, std::optional<int32_t> value) {
    std::erase_if(pending_, [&](const Change& c) { return c.key == key; });
    pending_.push_back({std::move(key), value});
}

int PrefStore::writeOne(const Change& change) {
    sqlite3_stmt* stmt = change.value ? set_.get() : delete_.get();
    sqlite3_bind_text(stmt, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (change.value) sqlite3_bind_int(stmt, 2, *change.value);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes everything waiting in one transaction (a single change as one statement); SQLite's result code.
int PrefStore::writePending(std::string& error) {
    sqlite3* db = db_.get();
    int rc = SQLITE_OK;
    if (pending_.size() == 1) {
        rc = writeOne(pending_.front());
    } else {
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (size_t i = 0; rc == SQLITE_OK && i < pending_.size(); ++i) rc = writeOne(pending_[i]);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        error = failureOf(db, rc);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    // SQLite keeps writing into a file that was deleted or replaced under it; that is a lost write too.
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        error = "the store file was removed or replaced";
        return SQLITE_IOERR;
    }
    return SQLITE_OK;
}

// Saves what is waiting (`waitingBefore` of it from earlier failures). The first failure of a spell is logged and
// everything stays waiting; the first success after it says how many changes it saved that had been waiting.
void PrefStore::save(size_t waitingBefore) {
    std::string error;
    std::string newest = pending_.empty() ? "" : pending_.back().key;
    bool failed = (!db_ && !reopen()) || writePending(error) != SQLITE_OK;
    if (failed) {
        nextRetry_ = std::chrono::steady_clock::now() + kRetryInterval;
        if (!writeFailing_)
            logLine("prefs: could not save '" + newest + "' (" + error +
                    "); changes are kept in memory and saved as soon as writing works again");
        writeFailing_ = true;
        return;
    }
    if (writeFailing_)
        logLine("prefs: saving works again; " + std::to_string(waitingBefore) + " changes that were waiting are saved");
    writeFailing_ = false;
    pending_.clear();
    if (afterSave_) afterSave_();
}

std::vector<std::pair<std::string, int32_t>> PrefStore::all() const { return {values_.begin(), values_.end()}; }

bool PrefStore::persistent() const { return db_ && !writeFailing_; }

} // namespace sj
