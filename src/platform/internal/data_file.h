// Platform-internal (it brings the JSON library): a data file (scene, scene part, template, text table) read
// from disk: only a regular file, of bounded size and nesting, so no file can block, exhaust or overflow a load.
#pragma once
#include "platform/internal/engine_only.h"
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sj {

// Far beyond every real file (the deepest nests 11 levels, the largest is under 50 kB) and far below what
// the recursive readers after the parse can take.
constexpr int kMaxDataDepth = 64;
constexpr std::uintmax_t kMaxDataBytes = 4u << 20;

struct DataFile {
    bool found = false;                 // false: there is nothing at the path
    std::optional<nlohmann::json> data; // empty when found: `error` says why it cannot be read
    std::string error;
};
DataFile readDataFile(const std::filesystem::path& file);

// The whole of a regular file of at most `maxBytes`: what the data files, the images and the scripted player's
// scripts are read with, so no FIFO, device or folder can block or break a read.
struct WholeFile {
    bool found = false;                 // false: there is nothing at the path
    std::optional<std::string> bytes;   // empty when found: `error` says why it cannot be read
    std::string error;
};
WholeFile readWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// The deepest nesting of arrays and objects in JSON text, without parsing it (brackets inside strings skipped).
int jsonDepth(std::string_view text);

} // namespace sj
