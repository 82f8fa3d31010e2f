// Reading a data file: its kind and size checked before it is opened, its nesting before it is parsed.
#include "platform/data_file.h"
#include <fstream>
#include <iterator>
#include <system_error>

namespace sj {
namespace fs = std::filesystem;

int jsonDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

DataFile readDataFile(const fs::path& file) {
    DataFile out;
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    out.found = fs::exists(status);
    if (!out.found) return out;
    // A FIFO or a device would block the read or never end; a folder cannot be read at all.
    if (!fs::is_regular_file(status)) { out.error = "not a regular file"; return out; }
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxDataBytes) { out.error = "larger than " + std::to_string(kMaxDataBytes) + " bytes"; return out; }
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) { out.error = "cannot be read"; return out; }
    if (jsonDepth(text) > kMaxDataDepth) { out.error = "nested deeper than " + std::to_string(kMaxDataDepth) + " levels"; return out; }
    try {
        out.data = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

} // namespace sj
