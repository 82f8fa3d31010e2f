// The data contract of scenes, scene parts and templates, checked from the files without running them:
// known keys, component types and fields, resolved references, existing art, sounds and templates, bound handlers.
#pragma once
#include "platform/internal/engine_only.h"
#include <filesystem>
#include <string>
#include <vector>

namespace sj {

// Each problem is one line naming the file, the object and what is wrong; none: the data keeps the contract.
// A scene is checked with the scene parts it includes (references reach across them).
std::vector<std::string> checkScene(const std::filesystem::path& dataDir, const std::string& name);
std::vector<std::string> checkTemplate(const std::filesystem::path& dataDir, const std::string& name);

} // namespace sj
