// Reading what the renderer drew, for drawing tests: the pixels of a surface, of a full draw of this moment
// (a screenshot), and how many of them differ between two pictures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace sj {
class Engine;
}

namespace sj::test {

std::vector<uint32_t> surfacePixels(SDL_Surface* surface);   // as ARGB, row by row
std::vector<uint32_t> screenPixels(Engine& engine, const std::string& shot);   // a screenshot named `shot`, read back
size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);   // all, when the sizes differ

} // namespace sj::test
