// A copy of the baked data with a few JSON files changed: everything else is linked to the original, so a
// test can rename an object or break a field in the shipped scenes and templates and play the result.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include "support/game.h"

namespace sj::test {

class EditedData {
public:
    using Edit = std::function<void(nlohmann::json&)>;
    // Each key is a file's path under the data folder, such as "scenes/gra.json"; a key of a folder ending in
    // '/' (its edit never runs) makes that folder a real one of links, where a test may put files of its own.
    explicit EditedData(const std::map<std::string, Edit>& edits, const std::filesystem::path& from = SJ_DATA_DIR);
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    void copy(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& under,
              const std::map<std::string, Edit>& edits);
    TempDir dir_;
};

// Every object in a scene's or template's tree (children included), for edits that look one up.
void forEachObject(nlohmann::json& objects, const std::function<void(nlohmann::json&)>& visit);

} // namespace sj::test
