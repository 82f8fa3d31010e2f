// The words the game shows, one table per language under texts/ in the game data (texts/en.json ...):
// chosen at start from the player's languages, English where a language or a key is missing.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sj {

class Texts {
public:
    static constexpr std::string_view fallback = "en";

    // Loads the table of the first of `languages` that has one, and English beneath it.
    Texts(const std::filesystem::path& dataDir, const std::vector<std::string>& languages);
    const std::string& language() const { return language_; }
    // The text under `key`: the chosen language's, else English's, else the key itself (logged).
    std::string get(std::string_view key) const;
    // Scene texts: "@key" names a text of the table, anything else is shown as it is.
    std::string resolve(const std::string& text) const { return text.starts_with('@') ? get(text.substr(1)) : text; }
    // The languages that have a table in `dataDir`.
    static std::vector<std::string> available(const std::filesystem::path& dataDir);
    // A language's table, under the data folder.
    static std::filesystem::path tableFile(std::string_view language) { return std::filesystem::path("texts") / (std::string(language) + ".json"); }

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    static Table load(const std::filesystem::path& file);
    std::string language_;
    Table chosen_, english_;
};

} // namespace sj
