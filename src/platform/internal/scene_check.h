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

// The data files a scene opens to play, relative to the data folder and sorted: the scene and its parts, the
// images it names in every density set there, its sounds, and the templates it names with what they name.
std::vector<std::string> sceneFiles(const std::filesystem::path& dataDir, const std::string& name);

// What the game opens from the data folder to start and play its first scene: the engine's own files (the
// font, the text tables) and that scene's files, sorted.
std::vector<std::string> startFiles(const std::filesystem::path& dataDir, const std::string& firstScene);

} // namespace sj
