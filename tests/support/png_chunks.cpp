// PNG chunks for test fixtures, checksummed with libdeflate's CRC-32.
#include "support/png_chunks.h"
#include <libdeflate.h>

namespace sj::test {

void putBig(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(char(v >> s));
}

std::string pngChunk(std::string_view type, std::string_view data) {
    std::string typed = std::string(type) + std::string(data), out;
    putBig(out, uint32_t(data.size()));
    out += typed;
    putBig(out, libdeflate_crc32(0, typed.data(), typed.size()));
    return out;
}

} // namespace sj::test
