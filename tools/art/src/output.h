// Writing bake outputs: folders, JSON files and whole-file copies, each failure logged with its path.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace art {

bool makeDirectories(const std::string& dir);
bool writeJson(const nlohmann::json& value, const std::string& path);
bool copyFile(const std::string& from, const std::string& to);

}  // namespace art
