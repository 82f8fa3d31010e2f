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

WholeFile readWholeFile(const fs::path& file, std::uintmax_t maxBytes) {
    WholeFile out;
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    out.found = fs::exists(status);
    if (!out.found) return out;
    // A FIFO or a device would block the read or never end; a folder cannot be read at all.
    if (!fs::is_regular_file(status)) { out.error = "not a regular file"; return out; }
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > maxBytes) { out.error = "larger than " + std::to_string(maxBytes) + " bytes"; return out; }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    if (!in || in.gcount() != std::streamsize(size)) { out.error = "cannot be read"; return out; }
    out.bytes = std::move(bytes);
    return out;
}

DataFile readDataFile(const fs::path& file) {
    DataFile out;
    WholeFile read = readWholeFile(file, kMaxDataBytes);
    out.found = read.found;
    if (!read.bytes) { out.error = read.error; return out; }
    if (jsonDepth(*read.bytes) > kMaxDataDepth) { out.error = "nested deeper than " + std::to_string(kMaxDataDepth) + " levels"; return out; }
    try {
        out.data = nlohmann::json::parse(*read.bytes);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

} // namespace sj
