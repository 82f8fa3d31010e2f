// The preference store on SQLite: recognising our file, setting damaged ones aside, durable single-row writes.
// Reads are served from a map loaded at open, so they cannot fail and always agree with the last write of the run.
#include "platform/store.h"
#include "platform/host_web.h"
#include "platform/log.h"
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <unistd.h>

namespace sj {
namespace fs = std::filesystem;

namespace {

// "SjPr": marks a SQLite file as this game's preference store.
constexpr int32_t kApplicationId = 0x536A5072;
constexpr const char* kCreateTable =
    "CREATE TABLE sj_prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSetSql =
    "INSERT INTO sj_prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM sj_prefs WHERE key = ?1";
// SQLite keeps these next to the database; they belong to it and travel with it when it is set aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

PrefStore::Db openDb(const fs::path& file, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    PrefStore::Db db(raw);
    if (rc != SQLITE_OK) {
        error = errorOf(raw);
        return nullptr;
    }
    sqlite3_busy_timeout(raw, 2000);
    return db;
}

PrefStore::Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return PrefStore::Stmt(raw);
}

// Runs a one-row query and hands back its first column as text; false with `error` set when it fails.
bool queryText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
    PrefStore::Stmt stmt = prepare(db, sql);
    int rc = stmt ? sqlite3_step(stmt.get()) : SQLITE_ERROR;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = errorOf(db);
        return false;
    }
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt.get(), 0) : nullptr;
    out = text ? reinterpret_cast<const char*>(text) : "";
    return true;
}

// Why the file at `file` is not a usable store of ours, or "" when it is.
std::string checkOurs(sqlite3* db, const fs::path& file) {
    std::string result, error;
    if (!queryText(db, "PRAGMA quick_check", result, error)) return "is not a readable database (" + error + ")";
    if (result != "ok") return "is damaged (" + result + ")";
    std::error_code ec;
    if (fs::file_size(file, ec) == 0) return "is empty";
    if (!queryText(db, "PRAGMA application_id", result, error)) return "cannot be read (" + error + ")";
    if (result != std::to_string(kApplicationId)) return "belongs to another program (application id " + result + ")";
    if (!queryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'sj_prefs'", result, error))
        return "cannot be read (" + error + ")";
    if (result != kCreateTable) return "has an unknown layout";
    return "";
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

bool readAll(sqlite3* db, PrefStore::Values& values) {
    PrefStore::Stmt stmt = prepare(db, "SELECT key, value FROM sj_prefs");
    if (!stmt) return false;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        std::string k(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)));
        values[k] = valueOf(stmt.get(), k);
    }
    return rc == SQLITE_DONE;
}

// Each write is its own transaction; in WAL mode with full sync it is on disk once the statement returns.
bool configure(sqlite3* db) {
    std::string mode, error;
    return queryText(db, "PRAGMA journal_mode = WAL", mode, error) && mode == "wal" &&
           sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK;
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

// A store of ours that can be read but not written: its values, used in memory for this run.
bool readOnly(const fs::path& file, PrefStore::Values& values) {
    std::string error;
    PrefStore::Db db = present(file) ? openDb(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error) : nullptr;
    return db && checkOurs(db.get(), file).empty() && readAll(db.get(), values);
}

void removeWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* companion : kCompanions) fs::remove(withSuffix(file, companion), ec);
}

// Builds an empty store at `file`; "" on success, otherwise why it could not be written.
std::string buildEmpty(const fs::path& file) {
    removeWithCompanions(file);
    std::string error;
    PrefStore::Db db = openDb(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return error;
    std::string script = "PRAGMA application_id = " + std::to_string(kApplicationId) + "; " + kCreateTable + ";";
    if (sqlite3_exec(db.get(), script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK || !configure(db.get())) {
        error = errorOf(db.get());
        db.reset();
        removeWithCompanions(file);
        return error;
    }
    return "";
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

// Makes a rename in the folder survive a power cut, not only a crash of the game.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void PrefStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefStore::FinalizeStmt::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

PrefStore::PrefStore(Passkey, Db db, Values values) : db_(std::move(db)), values_(std::move(values)) {
    if (!db_) return;
    set_ = prepare(db_.get(), kSetSql);
    delete_ = prepare(db_.get(), kDeleteSql);
}

PrefStore::~PrefStore() = default;

std::unique_ptr<PrefStore> PrefStore::memoryOnly(const std::string& why, Values values) {
    logLine("prefs: " + why + "; progress is kept in memory only for this run");
    return std::make_unique<PrefStore>(Passkey{}, nullptr, std::move(values));
}

std::unique_ptr<PrefStore> PrefStore::load(const fs::path& file, std::string& damage) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        damage = "is not a regular file";
        return nullptr;
    }
    std::string error;
    Db db = openDb(file, SQLITE_OPEN_READWRITE, error);
    if (!db) {
        damage = "cannot be opened (" + error + ")";
        return nullptr;
    }
    damage = checkOurs(db.get(), file);
    if (!damage.empty()) return nullptr;
    Values values;
    if (!configure(db.get()) || !readAll(db.get(), values)) {
        damage = "cannot be read (" + errorOf(db.get()) + ")";
        return nullptr;
    }
    auto store = std::make_unique<PrefStore>(Passkey{}, std::move(db), std::move(values));
    if (!store->set_ || !store->delete_) {
        damage = "cannot be written (" + errorOf(store->db_.get()) + ")";
        return nullptr;
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& file) {
    if (file.empty()) return std::make_unique<PrefStore>(Passkey{}, nullptr, Values{});
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    if (ec) return memoryOnly("cannot create the data folder " + file.parent_path().string() + " (" + ec.message() + ")");

    std::string damage;
    if (present(file)) {
        if (auto store = load(file, damage)) return store;
    } else if (anyCompanion(file)) {
        damage = "is missing but its journal files were left behind";
    }
    std::string what = damage.empty() ? "" : file.string() + " " + damage + " and ";
    fs::path fresh = withSuffix(file, ".new");
    if (std::string error = buildEmpty(fresh); !error.empty()) {
        std::string unwritable = "cannot write to " + file.parent_path().string() + " (" + error + ")";
        if (Values saved; readOnly(file, saved))
            return memoryOnly(file.string() + " can be read but " + unwritable + "; its values are used", std::move(saved));
        return memoryOnly(what + unwritable);
    }
    fs::path aside;
    std::string error;
    if (!damage.empty() && !setAside(file, aside, error)) {
        removeWithCompanions(fresh);
        return memoryOnly(what + "cannot be moved aside (" + error + ")");
    }
    fs::rename(fresh, file, ec);
    if (ec) return memoryOnly(what + "a new store cannot be put in place (" + ec.message() + ")");
    syncFolder(file.parent_path());
    std::string fault;
    auto store = load(file, fault);
    if (!store) return memoryOnly(what + "the new store " + fault);
    if (!damage.empty()) logLine("prefs: " + what + "was moved aside to " + aside.string() + "; starting with an empty store");
    return store;
}

bool PrefStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t PrefStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void PrefStore::setInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    if (!set_) return;
    sqlite3_bind_text(set_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(set_.get(), 2, value);
    write(set_.get(), key);
}

void PrefStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (!delete_) return;
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    write(delete_.get(), key);
}

// Runs a bound write; the first failure of a spell is logged, and the run goes on with the value in memory.
void PrefStore::write(sqlite3_stmt* stmt, std::string_view key) {
    // SQLite keeps writing into a file that was deleted or replaced under it; that is a lost write too.
    bool failed = sqlite3_step(stmt) != SQLITE_DONE;
    std::string error = failed ? errorOf(db_.get()) : "";
    int moved = 0;
    if (!failed && sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        failed = true;
        error = "the store file was removed or replaced";
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (failed && !writeFailing_)
        logLine("prefs: could not save '" + std::string(key) + "' (" + error +
                "); changes are kept in memory only until saving works again");
    else if (!failed && writeFailing_)
        logLine("prefs: saving works again");
    writeFailing_ = failed;
#ifdef __EMSCRIPTEN__
    if (!failed) saveToBrowserStorage();
#endif
}

std::vector<std::pair<std::string, int32_t>> PrefStore::all() const { return {values_.begin(), values_.end()}; }

bool PrefStore::persistent() const { return db_ && !writeFailing_; }

} // namespace sj
