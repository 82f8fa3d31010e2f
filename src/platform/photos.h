// The player's own photos at the engine's level: a photo file checked by its header before anything is
// decoded, decoded through SDL_image into plain pixels, and what is made from it kept as re-encoded PNG files
// in the player's folder (photos/<id>/), written aside and renamed in whole, found again from the folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "platform/math.h"

namespace sj {

class Engine;

// Pixels of 8-bit red, green, blue and alpha, in that byte order, rows packed.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* at(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* at(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

// A photo a parent offers: JPEG, PNG, or WebP where SDL_image reads it, of at most this many pixels.
inline constexpr uint64_t mostPhotoPixels = 50'000'000;
inline constexpr std::uintmax_t mostPhotoFileBytes = 64u << 20;

struct PhotoRead {
    std::optional<Pixels> image;
    std::string refused;   // why not, in words for a parent, when there is no image
};
PhotoRead readPhoto(const std::filesystem::path& file);
PhotoRead decodePhoto(std::string_view bytes);

// A density set the data folder holds: its folder name and its pixels per reference pixel.
struct Density {
    std::string folder;
    double scale = 1;
};
std::vector<Density> densities(const Engine& engine);
// Baked images of the data folder ("pictures/3/piece0") at one density, decoded together; nothing for one
// that cannot be read.
std::vector<std::optional<Pixels>> readBakedImages(const Engine& engine, const Density& density, const std::vector<std::string>& names);

// The positions the baked template `templateName` gives the named objects (each relative to its parent), in
// the order asked; nothing when the template cannot be read or lacks one of them.
std::optional<std::vector<Vec2>> templatePositions(const Engine& engine, std::string_view templateName, const std::vector<std::string>& names);

// The data names of a kept photo: its board template and its images, which the engine finds in the
// player's folder instead of the data folder.
std::string photoTemplate(int id);                          // "photo" + id
std::string photoImage(int id, std::string_view leaf);      // "photos/<id>/<leaf>"
inline constexpr std::string_view photoImageFolder = "photos/";

// The photos kept in the player's folder, oldest first (ids grow with each photo added). None without a folder.
std::vector<int> keptPhotos(const Engine& engine);
bool photosCanBeKept(const Engine& engine);   // the run has a player's folder to keep them in
// Deletes every file of the photo; true when nothing of it is left.
bool removePhoto(const Engine& engine, int id);

// A photo being made: its files go into a folder aside, and keep() puts them in place in one rename, so a
// crash leaves no half photo. A photo not kept is removed when this goes.
class NewPhoto {
public:
    NewPhoto(const Engine& engine, int id);
    ~NewPhoto();
    NewPhoto(const NewPhoto&) = delete;
    NewPhoto& operator=(const NewPhoto&) = delete;

    bool writeImage(const Density& density, std::string_view leaf, const Pixels& image);
    // The board template: a copy of the baked template `from` named photoTemplate(id), every sprite image
    // taken from this photo's folder under the same leaf name, and each object of `moves` put at the local
    // position the template gives the other object of its pair.
    bool writeTemplate(std::string_view from, const std::vector<std::pair<std::string, std::string>>& moves);
    bool keep();

private:
    const Engine& engine_;
    int id_;
    std::filesystem::path aside_, final_;
    bool kept_ = false;
};

// The file an image of a photo is kept in ("photos/<id>/<leaf>" at a density set's folder), under `playerDir`.
std::filesystem::path photoImageFile(const std::filesystem::path& playerDir, std::string_view setFolder, std::string_view name);
std::filesystem::path photoTemplateFile(const std::filesystem::path& playerDir, std::string_view templateName);   // empty: not a photo's

// Adding a photo is the game's work (the cut); its code sets the adder once at start-up, so that the command
// line and a dropped file reach it from here.
// The outcome tells the photo panel which line of the text tables to show; the line is the English detail for
// the log and the command line.
enum class PhotoOutcome { Added, NotAPhoto, AlbumFull, NotKept };
struct PhotoAdded {
    PhotoOutcome outcome = PhotoOutcome::NotKept;
    std::string line;   // what was added, or why nothing was
    int id = -1;
    bool added() const { return outcome == PhotoOutcome::Added; }
};
using PhotoAdder = std::function<PhotoAdded(Engine&, const std::filesystem::path&)>;
void setPhotoAdder(PhotoAdder adder);
PhotoAdded addPhoto(Engine& engine, const std::filesystem::path& file);

// Told after a photo was kept or removed: a host that keeps the player's folder elsewhere as well (the
// browser's IndexedDB) copies it on from there.
void setAfterPhotosChange(std::function<void()> afterChange);

// The platform's own file picker (the browser's, which offers a phone's camera too): whether there is one, and
// opening it; the file chosen arrives as a file dropped on the window would.
bool canPickPhotoFiles();
void pickPhotoFile();

// A PNG of the pixels and nothing else: IHDR, IDAT and IEND only.
std::string encodePng(const Pixels& image);

} // namespace sj
