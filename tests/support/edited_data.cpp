// The edited copy: folders on the way to an edited file are made, the file is written edited, and every
// other entry is a link to the original.
#include "support/edited_data.h"
#include <fstream>
#include <gtest/gtest.h>

namespace sj::test {

namespace fs = std::filesystem;

// Starts with an empty relative path, so keys are matched from the top of the data folder.
EditedData::EditedData(const std::map<std::string, Edit>& edits, const fs::path& from) {
    copy(from, dir_.path(), "", edits);
}

void EditedData::copy(const fs::path& from, const fs::path& to, const fs::path& under,
                      const std::map<std::string, Edit>& edits) {
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path rel = under / entry.path().filename();
        const std::string key = rel.generic_string();
        auto edit = edits.find(key);
        bool onTheWay = false;
        // The added slash limits the match to whole folder names: "scenes" is on the way to
        // "scenes/gra.json", but "scene" is not.
        for (const auto& [path, unused] : edits) onTheWay |= path.starts_with(key + "/");
        if (edit != edits.end()) {
            // Reads the original and writes a new file in the copy, so the source data stays
            // unchanged.
            std::ifstream in(entry.path());
            nlohmann::json value = nlohmann::json::parse(in);
            edit->second(value);
            std::ofstream(to / entry.path().filename()) << value.dump(1);
        } else if (onTheWay) {
            fs::create_directory(to / entry.path().filename());
            copy(entry.path(), to / entry.path().filename(), rel, edits);
        } else {
            // A folder with no edits inside is linked as a whole, so writing below it would reach
            // the original.
            fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
}

// Visits a parent before looking for its children, so children added by `visit` are visited too.
void forEachObject(nlohmann::json& objects, const std::function<void(nlohmann::json&)>& visit) {
    for (nlohmann::json& object : objects) {
        visit(object);
        if (object.contains("children")) forEachObject(object["children"], visit);
    }
}

} // namespace sj::test
