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

TextFile readTextFile(const fs::path& file, std::uintmax_t maxBytes) {
    TextFile out;
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    out.found = fs::exists(status);
    if (!out.found) return out;
    // A FIFO or a device would block the read or never end; a folder cannot be read at all.
    if (!fs::is_regular_file(status)) { out.error = "not a regular file"; return out; }
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > maxBytes) { out.error = "larger than " + std::to_string(maxBytes) + " bytes"; return out; }
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) { out.error = "cannot be read"; return out; }
    out.text = std::move(text);
    return out;
}

DataFile readDataFile(const fs::path& file) {
    DataFile out;
    TextFile read = readTextFile(file, kMaxDataBytes);
    out.found = read.found;
    if (!read.text) { out.error = read.error; return out; }
    if (jsonDepth(*read.text) > kMaxDataDepth) { out.error = "nested deeper than " + std::to_string(kMaxDataDepth) + " levels"; return out; }
    try {
        out.data = nlohmann::json::parse(*read.text);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

} // namespace sj
