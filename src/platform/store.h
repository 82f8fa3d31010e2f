// The preference store: text keys to 32-bit integers, kept in a SQLite file in the player's data folder.
// Opening never fails: a damaged or foreign file is moved aside, and where nothing can be written it lives in memory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sj {

class PrefStore {
    struct Passkey {};

public:
    struct CloseDb { void operator()(sqlite3* db) const; };
    struct FinalizeStmt { void operator()(sqlite3_stmt* stmt) const; };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;
    using Values = std::map<std::string, int32_t, std::less<>>;

    // Opens (or creates) the store at `file`; an empty path gives a store that lives in memory only.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& file);

    bool has(std::string_view key) const;
    int32_t getInt(std::string_view key) const;       // 0 when absent
    void setInt(std::string_view key, int32_t value); // on disk when it returns (or logged and kept in memory)
    void deleteKey(std::string_view key);             // an absent key is harmless
    std::vector<std::pair<std::string, int32_t>> all() const; // sorted by key
    bool persistent() const;                          // false when changes are kept in memory only

    PrefStore(Passkey, Db db, Values values);
    ~PrefStore();

private:
    static std::unique_ptr<PrefStore> load(const std::filesystem::path& file, std::string& damage);
    static std::unique_ptr<PrefStore> memoryOnly(const std::string& why, Values values = {});
    void write(sqlite3_stmt* stmt, std::string_view key);

    Db db_;
    Stmt set_;
    Stmt delete_;
    Values values_;
    bool writeFailing_ = false;
};

} // namespace sj
