// The preference store: text keys to 32-bit integers, kept in a SQLite file in the player's data folder.
// Opening never fails: a damaged or foreign file is moved aside, a file that is fine but cannot be used right now
// is left alone, and where nothing can be written the store lives in memory and tries again. Writes that fail
// wait and are saved with the next write that works.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sj {

struct StoreFinding; // what opening learnt about a file (store.cpp)

class PrefStore {
    struct Passkey {};

public:
    struct CloseDb { void operator()(sqlite3* db) const; };
    struct FinalizeStmt { void operator()(sqlite3_stmt* stmt) const; };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;
    using Values = std::map<std::string, int32_t, std::less<>>;

    // Opens (or creates) the store at `file`; an empty path gives a store that lives in memory only.
    // Several processes may open and create the same store at once.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& file);

    bool has(std::string_view key) const;
    int32_t getInt(std::string_view key) const;       // 0 when absent
    void setInt(std::string_view key, int32_t value); // on disk when it returns (or logged, kept and retried)
    void deleteKey(std::string_view key);             // an absent key is harmless
    // Deletes every key in `keys` in one transaction: on disk all of them go or none does.
    void deleteKeys(const std::vector<std::string>& keys);
    // Tries again to save the changes that failed to save, at most once a second; costs nothing when none wait.
    // Meant to be called once a frame. True when nothing is left waiting.
    bool retryPending();
    size_t pendingCount() const;                      // changes kept in memory that are not on disk yet
    std::vector<std::pair<std::string, int32_t>> all() const; // sorted by key
    bool persistent() const;                          // false when changes are kept in memory only
    // Called after each save that reached the disk: a host that keeps the store's folder elsewhere as well
    // (the browser's IndexedDB) copies it on from there.
    void setAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }

    PrefStore(Passkey, Db db, Values values);
    ~PrefStore();

private:
    struct Change {
        std::string key;
        std::optional<int32_t> value; // none: delete the key
    };

    static std::unique_ptr<PrefStore> attempt(const std::filesystem::path& file, bool patient);
    static std::unique_ptr<PrefStore> load(const std::filesystem::path& file, StoreFinding& finding, bool patient);
    static std::unique_ptr<PrefStore> memoryOnly(const std::string& why, Values values = {});
    static std::unique_ptr<PrefStore> leftAsItIs(const std::filesystem::path& file, const std::string& why);
    bool saves() const { return db_ || !file_.empty(); }   // false: a store meant to live in memory
    bool reopen();
    void queue(std::string key, std::optional<int32_t> value);
    void save(size_t waitingBefore);
    int writePending(std::string& error);
    int writeOne(const Change& change);

    Db db_;
    Stmt set_;
    Stmt delete_;
    Values values_;
    std::vector<Change> pending_; // in the order they were made, one entry per key (the latest change)
    std::chrono::steady_clock::time_point nextRetry_{};
    bool writeFailing_ = false;
    std::filesystem::path file_;  // where a store that could not be opened tries again
    std::string problem_;         // why it could not be opened
    std::function<void()> afterSave_;
};

} // namespace sj
