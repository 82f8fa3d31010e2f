// The compact form for scene lists that follow a rule (a picture per entry, a cell per star piece), so the
// scene file states the rule once instead of a hundred near-identical lines.
#pragma once
#include <filesystem>
#include "platform/internal/engine_only.h"
#include <nlohmann/json.hpp>
#include "platform/internal/data_file.h"

namespace sj {

// Inside any JSON array, {"repeat": N, "from": F, "each": X} stands for N copies of X, copy k with "{i}" in
// its strings replaced by F + k ("from" defaults to 0; a string that is exactly "{i}" becomes that number).
// Object copies may be laid out on a grid: "columns": C, "spacing": [dx, dy] moves copy k's "position" by
// (k % C) * dx, (k / C) * dy. A malformed repeat, or repeats that expand past a bound, throw (the loader logs
// the file).
void expandRepeats(nlohmann::json& data);

// A scene, scene-part or template file as every reader takes it: read as readDataFile reads it, its repeats
// expanded; a malformed repeat, like damaged JSON, gives no data and says why in `error`.
DataFile readSceneData(const std::filesystem::path& file);

} // namespace sj
