// Text tables: flat JSON objects of key to text. A damaged or missing table is logged and left empty, so the
// game falls back to English (and to the key itself) rather than failing.
#include "platform/texts.h"
#include <algorithm>
#include "platform/internal/data_file.h"
#include "platform/log.h"

namespace sj {
namespace fs = std::filesystem;

// The constructor lists the tables present, settles on one language and loads at most two tables
// through load(), which logs what it cannot use. From then on get() only reads them, so a lookup
// never touches the disk.
Texts::Table Texts::load(const fs::path& file) {
    Table table;
    DataFile read = readDataFile(file);
    if (!read.found) { logLine("Missing text table " + file.string()); return table; }
    // JSON that parses but is not an object becomes a failed read, so the next line logs both
    // cases.
    if (read.data && !read.data->is_object()) read = {true, std::nullopt, "not an object of key to text"};
    if (!read.data) { logLine("Unreadable text table " + file.string() + ": " + read.error); return table; }
    for (auto& [key, value] : read.data->items())
        if (value.is_string()) table.emplace(key, value.get<std::string>());
        else logLine("Text \"" + key + "\" in " + file.string() + " is not a string");
    return table;
}

std::vector<std::string> Texts::available(const fs::path& dataDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and the constructor stays with the fallback.
    for (const fs::directory_entry& e : fs::directory_iterator(dataDir / "texts", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

Texts::Texts(const fs::path& dataDir, const std::vector<std::string>& languages) : language_(fallback) {
    std::vector<std::string> have = available(dataDir);
    // The match is exact and the player's order decides: "de-AT" does not find de.json, but a
    // later "de" does.
    for (const std::string& l : languages)
        if (std::find(have.begin(), have.end(), l) != have.end()) { language_ = l; break; }
    english_ = load(dataDir / tableFile(fallback));
    // For English the chosen table stays empty, so get() goes straight to english_.
    if (language_ != fallback) chosen_ = load(dataDir / tableFile(language_));
    logLine("texts: " + language_);
}

std::string Texts::get(std::string_view key) const {
    if (auto it = chosen_.find(key); it != chosen_.end()) return it->second;
    if (auto it = english_.find(key); it != english_.end()) return it->second;
    logLine("No text \"" + std::string(key) + "\"");
    return std::string(key);
}

} // namespace sj
