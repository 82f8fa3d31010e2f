// Where a photo's files are kept (photos/<id>/ in the player's folder: board.json and a folder of images per
// density set), the photos found there, one written aside and renamed in, and one removed whole.
#include <SDL.h>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include "platform/engine.h"
#include "platform/internal/data_file.h"
#include "platform/internal/image_decode.h"
#include "platform/internal/image_set.h"
#include "platform/log.h"
#include "platform/photos.h"

namespace sj {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A photo's template is named by this prefix and its id, as in "photo12"; photoTemplate() builds
// the name and photoTemplateFile() takes it apart.
constexpr std::string_view kTemplatePrefix = "photo";
constexpr std::string_view kBoardFile = "board.json";
// A folder such as ".new-7" is not a number to idOf(), so keptPhotos() passes over a photo still
// being made.
constexpr std::string_view kAsidePrefix = ".new-";

fs::path photosFolder(const fs::path& playerDir) { return playerDir / "photos"; }

// The id a folder or template name ends in: digits only, no sign, no leading zero.
std::optional<int> idOf(std::string_view digits) {
    // A leading zero is refused so that "07" is not a second name for 7, while "0" alone is
    // allowed. Text after the digits, as in "12a", and numbers too large for an int are refused as
    // well.
    int id = 0;
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (ec != std::errc() || end != digits.data() + digits.size() || id < 0) return std::nullopt;
    return id;
}

// Writes `bytes` to `file` whole; false when any of it failed.
bool writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushing brings out errors the buffer still hides, so the state returned next covers the
    // whole write. A file that could not be opened gives false too.
    out.flush();
    return bool(out);
}

// Every sprite image of the tree taken from the photo's folder; positions of moved objects from `homes`.
void adapt(json& node, int id, const std::map<std::string, std::string>& moves, const std::map<std::string, json>& homes) {
    if (node.contains("sprite") && node["sprite"].contains("image") && node["sprite"]["image"].is_string()) {
        // Only the part after the last slash is kept, so "a/b/tile" becomes "tile" in the photo's
        // folder. Without a slash rfind gives npos, npos + 1 is 0, and the whole name is used.
        std::string image = node["sprite"]["image"];
        node["sprite"]["image"] = photoImage(id, image.substr(image.rfind('/') + 1));
    }
    // The moves map an object's name to the name of the object whose place it takes. The homes
    // were collected before any change, so two objects can trade places. If either name is unknown
    // the position stays as it was.
    if (node.contains("name") && node["name"].is_string())
        if (auto move = moves.find(node["name"]); move != moves.end())
            if (auto home = homes.find(move->second); home != homes.end()) node["position"] = home->second;
    if (node.contains("children") && node["children"].is_array())
        for (json& child : node["children"]) adapt(child, id, moves, homes);
}

// Walks the tree parent first; when two objects share a name, the one visited last gives the
// position.
void collectPositions(const json& node, std::map<std::string, json>& homes) {
    if (node.contains("name") && node["name"].is_string() && node.contains("position")) homes[node["name"]] = node["position"];
    if (node.contains("children") && node["children"].is_array())
        for (const json& child : node["children"]) collectPositions(child, homes);
}

// A static inside a function exists from the first call on, so the adder can be set whatever order
// the program's files are initialised in. The same goes for the callback below.
PhotoAdder& adderSet() {
    static PhotoAdder adder;
    return adder;
}

std::function<void()>& afterChangeSet() {
    static std::function<void()> afterChange;
    return afterChange;
}

// Does nothing when no callback was set.
void photosChanged() {
    if (afterChangeSet()) afterChangeSet()();
}

} // namespace

// There is one adder and one callback; setting either again replaces the earlier one.
void setPhotoAdder(PhotoAdder adder) { adderSet() = std::move(adder); }
void setAfterPhotosChange(std::function<void()> afterChange) { afterChangeSet() = std::move(afterChange); }

// Without an adder the result carries -1, which is never a photo's id.
PhotoAdded addPhoto(Engine& engine, const fs::path& file) {
    if (!adderSet()) return {PhotoOutcome::NotKept, "this build cannot add photos", -1};
    return adderSet()(engine, file);
}

#ifndef __EMSCRIPTEN__
// A desktop takes photos dropped on its window; the browser's picker is the web host's.
bool canPickPhotoFiles() { return false; }
void pickPhotoFile() {}
#endif

std::string photoTemplate(int id) { return std::string(kTemplatePrefix) + std::to_string(id); }
std::string photoImage(int id, std::string_view leaf) { return std::string(photoImageFolder) + std::to_string(id) + "/" + std::string(leaf); }

// For "photos/7/tile" the file is photos/7/<setFolder>/tile.png in the player's folder, the same
// layout NewPhoto::writeImage() makes. The extension is appended, not replaced, so a dot in the
// leaf survives.
fs::path photoImageFile(const fs::path& playerDir, std::string_view setFolder, std::string_view name) {
    fs::path within(name);   // photos/<id>/<leaf>: the set's folder goes between the photo's folder and the leaf
    return playerDir / within.parent_path() / setFolder / (within.filename().string() + ".png");
}

// An empty path means the name is not a photo's template or there is no player folder. A path that
// is returned has not been checked to exist.
fs::path photoTemplateFile(const fs::path& playerDir, std::string_view templateName) {
    if (playerDir.empty() || !templateName.starts_with(kTemplatePrefix)) return {};
    std::optional<int> id = idOf(templateName.substr(kTemplatePrefix.size()));
    if (!id) return {};
    return photosFolder(playerDir) / std::to_string(*id) / kBoardFile;
}

// Lists only the sets whose folder is really there, in the order of imageSets; a folder that
// cannot be looked at counts as absent.
std::vector<Density> densities(const Engine& engine) {
    std::vector<Density> out;
    std::error_code ec;
    for (const ImageSet& set : imageSets)
        if (fs::is_directory(engine.dataDir() / std::string(set.folder), ec)) out.push_back({std::string(set.folder), scaleOf(set)});
    return out;
}

std::vector<std::optional<Pixels>> readBakedImages(const Engine& engine, const Density& density, const std::vector<std::string>& names) {
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back((engine.dataDir() / density.folder / (name + ".png")).string());
    ImageDecoder decoder;
    std::vector<std::optional<Pixels>> out;
    for (DecodedImage& decoded : decoder.decode(files, SDL_PIXELFORMAT_RGBA32)) {
        // A failed image still takes its place in the list, so the ones after it keep their
        // positions.
        if (!decoded.pixels) { out.emplace_back(); continue; }
        Pixels image(decoded.width, decoded.height);
        // The number of bytes comes from the Pixels buffer, so the decoded rows must follow each
        // other without padding, four bytes to a pixel.
        std::memcpy(image.rgba.data(), decoded.pixels.get(), image.rgba.size());
        out.push_back(std::move(image));
    }
    return out;
}

// All or nothing: the result has one position per name in the order asked, or is empty when the
// template cannot be read or any name lacks a usable position.
std::optional<std::vector<Vec2>> templatePositions(const Engine& engine, std::string_view templateName, const std::vector<std::string>& names) {
    DataFile read = readDataFile(engine.dataDir() / "templates" / (std::string(templateName) + ".json"));
    if (!read.data) return std::nullopt;
    std::map<std::string, json> homes;
    collectPositions(*read.data, homes);
    std::vector<Vec2> out;
    for (const std::string& name : names) {
        auto home = homes.find(name);
        // Checked before the conversion below, because get<float>() throws on a value that is not
        // a number. Anything after the first two numbers is ignored.
        if (home == homes.end() || !home->second.is_array() || home->second.size() < 2 || !home->second[0].is_number() ||
            !home->second[1].is_number())
            return std::nullopt;
        out.push_back({home->second[0].get<float>(), home->second[1].get<float>()});
    }
    return out;
}

bool photosCanBeKept(const Engine& engine) { return !engine.playerDir().empty(); }

std::vector<int> keptPhotos(const Engine& engine) {
    std::vector<int> ids;
    if (!photosCanBeKept(engine)) return ids;
    std::error_code ec;
    // With the error code given, a missing photos folder makes an empty walk instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(photosFolder(engine.playerDir()), ec)) {
        std::optional<int> id = idOf(entry.path().filename().string());
        // A numbered folder without its board file does not count as a photo.
        if (id && fs::is_regular_file(entry.path() / kBoardFile, ec)) ids.push_back(*id);
    }
    // Directories come in no fixed order; sorting by number puts 2 before 10.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The result says whether the folder is gone, so an id that was never there gives true. The
// callback runs even after a failed removal, since some files may already be deleted.
bool removePhoto(const Engine& engine, int id) {
    if (!photosCanBeKept(engine)) return false;
    std::error_code ec;
    fs::path folder = photosFolder(engine.playerDir()) / std::to_string(id);
    fs::remove_all(folder, ec);
    if (ec) logLine("Photo " + std::to_string(id) + " could not be removed whole: " + ec.message());
    photosChanged();
    return !fs::exists(folder, ec);
}

// Making a photo goes in order: construct, write the images and the template, then keep().
// Everything is written to the aside folder, a sibling of the final one, so keep() needs only a
// rename. Errors here are not reported; if the folder could not be made, the writes that follow
// return false.
NewPhoto::NewPhoto(const Engine& engine, int id) : engine_(engine), id_(id) {
    fs::path folder = photosFolder(engine.playerDir());
    aside_ = folder / (std::string(kAsidePrefix) + std::to_string(id));
    final_ = folder / std::to_string(id);
    std::error_code ec;
    fs::remove_all(aside_, ec);   // a photo a crash left half made
    fs::create_directories(aside_, ec);
}

NewPhoto::~NewPhoto() {
    std::error_code ec;
    // A photo that was never kept, for whatever reason, leaves nothing behind; after keep() the
    // aside folder has already become the real one.
    if (!kept_) fs::remove_all(aside_, ec);
}

bool NewPhoto::writeImage(const Density& density, std::string_view leaf, const Pixels& image) {
    std::error_code ec;
    // Runs for every image; a folder that already exists is no error.
    fs::create_directories(aside_ / density.folder, ec);
    return writeBytes(aside_ / density.folder / (std::string(leaf) + ".png"), encodePng(image));
}

bool NewPhoto::writeTemplate(std::string_view from, const std::vector<std::pair<std::string, std::string>>& moves) {
    DataFile read = readDataFile(engine_.dataDir() / "templates" / (std::string(from) + ".json"));
    if (!read.data) return false;
    json board = std::move(*read.data);
    std::map<std::string, json> homes;
    // Has to come before adapt(), which overwrites positions in the same tree.
    collectPositions(board, homes);
    adapt(board, id_, std::map<std::string, std::string>(moves.begin(), moves.end()), homes);
    // Set after adapt(), so that the moves still find the root under its original name.
    board["name"] = photoTemplate(id_);
    return writeBytes(aside_ / kBoardFile, board.dump(1));
}

bool NewPhoto::keep() {
    std::error_code ec;
    // Fails when a folder with files already stands at the final path, so an existing photo is not
    // overwritten. kept_ then stays false and the destructor clears the aside folder.
    fs::rename(aside_, final_, ec);
    if (ec) {
        logLine("Photo " + std::to_string(id_) + " could not be put in place: " + ec.message());
        return false;
    }
    kept_ = true;
    // Called after the rename, so a callback that lists the photos already finds the new one.
    photosChanged();
    return true;
}

} // namespace sj
