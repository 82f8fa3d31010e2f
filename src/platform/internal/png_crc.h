// The CRC-32 a PNG chunk carries over its type and data: what the writer puts and a photo's check reads.
#pragma once
#include "platform/internal/engine_only.h"
#include <cstdint>
#include <string_view>

namespace sj {
uint32_t pngCrc(std::string_view typeAndData);
} // namespace sj
