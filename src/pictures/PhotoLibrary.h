// The family's own photos as puzzles: adding one (read, cut at every density, written aside and renamed in,
// at most 30 kept), removing one with every file and mark made from it, and the ones kept, oldest first.
#pragma once
#include <filesystem>
#include <vector>
#include "platform/photos.h"

namespace sj { class Engine; }

namespace photos {

inline constexpr int albumWidth = 190, albumHeight = 133;   // an album entry, in reference pixels

sj::PhotoAdded add(sj::Engine& engine, const std::filesystem::path& file);
void remove(sj::Engine& engine, int id);   // its files and its finished mark
std::vector<int> kept(const sj::Engine& engine);

} // namespace photos
