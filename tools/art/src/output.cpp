// Writing bake outputs: folders, JSON files and whole-file copies, each failure logged with its path.
// Parent folders are created on demand so callers only name the file.
#include "output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace art {

namespace fs = std::filesystem;

bool makeDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) std::fprintf(stderr, "artbake: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return !ec;
}

bool writeJson(const nlohmann::json& value, const std::string& path) {
    if (!makeDirectories(fs::path(path).parent_path().string())) return false;
    std::ofstream out(path);
    out << value.dump(1) << '\n';
    if (!out) std::fprintf(stderr, "artbake: cannot write %s\n", path.c_str());
    return bool(out);
}

bool copyFile(const std::string& from, const std::string& to) {
    if (!makeDirectories(fs::path(to).parent_path().string())) return false;
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "artbake: cannot copy %s to %s: %s\n", from.c_str(), to.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace art
