// Reading a data file: its kind and size checked on the open file before it is read (opened without waiting,
// so a FIFO cannot block), its nesting before it is parsed.
#include "platform/internal/data_file.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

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
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    out.found = fd >= 0 || (errno != ENOENT && errno != ENOTDIR);
    if (fd < 0) {
        if (out.found) out.error = "cannot be opened";
        return out;
    }
    struct stat st{};
    std::string bytes;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = "not a regular file";   // a FIFO or a device would block the read or never end
    } else if (std::uintmax_t(st.st_size) > maxBytes) {
        out.error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;   // a failed read, or a file that shrank under us
            got += size_t(n);
        }
        if (got == bytes.size()) out.bytes = std::move(bytes);
        else out.error = "cannot be read";
    }
    ::close(fd);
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
