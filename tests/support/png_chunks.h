// Pieces of a PNG file for tests that write their own: big-endian numbers and checksummed chunks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sj::test {

void putBig(std::string& out, uint32_t v);
std::string pngChunk(std::string_view type, std::string_view data);   // length, type, data and CRC

} // namespace sj::test
