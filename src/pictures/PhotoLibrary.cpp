// Adding a photo: refused with one line when it cannot be read, is past the limits or the album is full (the
// line names the oldest photo); else cut with the masks of a picture's baked pieces at every density set,
// its five most detailed cells the ones that go home, and kept whole or not at all.
#include "pictures/PhotoLibrary.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include "common/names.h"
#include "pictures/PhotoCut.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace photos {
namespace {

// The distinct values of `values`, smallest first; values a hair apart count as one.
std::vector<float> distinct(std::vector<float> values) {
    constexpr float hair = 1e-3f;
    std::sort(values.begin(), values.end());
    std::vector<float> out;
    for (float v : values)
        if (out.empty() || v - out.back() > hair) out.push_back(v);
    return out;
}

int rankOf(const std::vector<float>& sorted, float value) {
    return int(std::min_element(sorted.begin(), sorted.end(), [&](float a, float b) { return std::abs(a - value) < std::abs(b - value); }) -
               sorted.begin());
}

// The cell each of a picture's pieces lies on at home ("piece0" first): its column by the rank of its x, its
// row by the rank of its y, top row first. Nothing unless the homes make the board's grid, a piece to a cell.
std::optional<std::vector<int>> homeCells(const sj::Engine& engine, int picture) {
    std::vector<std::string> names;
    for (int k = 0; k < counts::kidLevel; ++k) names.push_back(boardParts::piece(k));
    std::optional<std::vector<sj::Vec2>> homes = sj::templatePositions(engine, templates::picture(picture), names);
    if (!homes) return std::nullopt;
    std::vector<float> xs, ys;
    for (sj::Vec2 home : *homes) xs.push_back(home.x), ys.push_back(home.y);
    const std::vector<float> columns = distinct(xs), rows = distinct(ys);
    if (int(columns.size()) != counts::boardColumns || int(rows.size()) != counts::boardRows) return std::nullopt;
    std::vector<int> cells;
    for (sj::Vec2 home : *homes)
        cells.push_back((counts::boardRows - 1 - rankOf(rows, home.y)) * counts::boardColumns + rankOf(columns, home.x));
    std::vector<int> sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
    return cells;
}

// The cut's borrowed masks and sizes: picture `picture`'s baked images at one density, its pieces put in the
// order of the cells they were cut for (`cellOfPiece`).
std::optional<photocut::Borrowed> borrow(const sj::Engine& engine, const sj::Density& density, int picture, const std::vector<int>& cellOfPiece) {
    const std::string folder = "pictures/" + std::to_string(picture) + "/";
    std::vector<std::string> names;
    for (int k = 0; k < counts::kidLevel; ++k) names.push_back(folder + boardParts::piece(k));
    for (const char* leaf : {"all", "cien", "preview"}) names.push_back(folder + leaf);
    std::vector<std::optional<sj::Pixels>> images = sj::readBakedImages(engine, density, names);
    if (std::any_of(images.begin(), images.end(), [](const auto& image) { return !image; })) return std::nullopt;
    photocut::Borrowed from;
    from.pieces.resize(size_t(counts::kidLevel));
    for (int k = 0; k < counts::kidLevel; ++k) from.pieces[size_t(cellOfPiece[size_t(k)])] = std::move(*images[size_t(k)]);
    const sj::Pixels &all = *images[counts::kidLevel], &shadow = *images[counts::kidLevel + 1], &preview = *images[counts::kidLevel + 2];
    from.boardWidth = all.width, from.boardHeight = all.height;
    from.shadowWidth = shadow.width, from.shadowHeight = shadow.height;
    from.previewWidth = preview.width, from.previewHeight = preview.height;
    return from;
}

// The oldest photo, as a parent sees it: its number and the day it was added.
std::string oldestNamed(const sj::Engine& engine, int id) {
    std::error_code ec;
    auto written = std::filesystem::last_write_time(sj::photoTemplateFile(engine.playerDir(), templates::photo(id)), ec);
    std::string day;
    if (!ec) {
        auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(written - std::filesystem::file_time_type::clock::now());
        std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + since);
        char text[16];
        if (std::strftime(text, sizeof text, "%Y-%m-%d", std::gmtime(&t))) day = std::string(", added ") + text;
    }
    return "photo " + std::to_string(id) + day;
}

sj::PhotoAdded refused(const std::filesystem::path& file, sj::PhotoOutcome outcome, const std::string& why) {
    return {outcome, "photo not added: " + file.filename().string() + " " + why, -1};
}

} // namespace

std::vector<int> kept(const sj::Engine& engine) { return sj::keptPhotos(engine); }

sj::PhotoAdded add(sj::Engine& engine, const std::filesystem::path& file) {
    if (!sj::photosCanBeKept(engine)) return refused(file, sj::PhotoOutcome::NotKept, "cannot be kept: there is no folder of the player's to keep photos in");
    const std::vector<int> ids = kept(engine);
    if (int(ids.size()) >= counts::mostPhotos)
        return refused(file, sj::PhotoOutcome::AlbumFull, "would be one too many: " + std::to_string(counts::mostPhotos) + " photos are kept already; remove one first (the oldest is " +
                                 oldestNamed(engine, ids.front()) + ")");
    sj::PhotoRead read = sj::readPhoto(file);
    if (!read.image) return refused(file, sj::PhotoOutcome::NotAPhoto, read.refused);
    const int id = ids.empty() ? 1 : ids.back() + 1;
    const int picture = id % counts::pictures;   // whose piece shapes the photo borrows
    const std::optional<std::vector<int>> cellOfPiece = homeCells(engine, picture);
    if (!cellOfPiece) return refused(file, sj::PhotoOutcome::NotKept, "cannot be cut: the pictures' board is missing from the game's data");
    sj::NewPhoto photo(engine, id);
    std::vector<int> order;
    for (const sj::Density& density : sj::densities(engine)) {
        std::optional<photocut::Borrowed> from = borrow(engine, density, picture, *cellOfPiece);
        if (!from) return refused(file, sj::PhotoOutcome::NotKept, "cannot be cut: the pictures' pieces are missing from the game's data");
        const sj::Pixels board = photocut::boardImage(*read.image, from->boardWidth, from->boardHeight);
        if (order.empty()) order = photocut::cellOrder(board);
        const int albumW = int(std::lround(albumWidth * density.scale)), albumH = int(std::lround(albumHeight * density.scale));
        for (const photocut::Cut& cut : photocut::cutPhoto(board, *from, order, albumW, albumH))
            if (!photo.writeImage(density, cut.leaf, cut.image)) return refused(file, sj::PhotoOutcome::NotKept, "cannot be kept: writing its images failed");
    }
    if (order.empty()) return refused(file, sj::PhotoOutcome::NotKept, "cannot be cut: the game's data holds no pictures");
    // Piece k goes to the home of the borrowed piece cut for the cell the photo gives it (its outline follows
    // it there when the board is set up).
    std::vector<std::pair<std::string, std::string>> moves;
    for (int k = 0; k < int(order.size()); ++k) {
        const int borrowed = int(std::find(cellOfPiece->begin(), cellOfPiece->end(), order[size_t(k)]) - cellOfPiece->begin());
        moves.emplace_back(boardParts::piece(k), boardParts::piece(borrowed));
    }
    if (!photo.writeTemplate(templates::picture(picture), moves) || !photo.keep()) return refused(file, sj::PhotoOutcome::NotKept, "cannot be kept: writing its board failed");
    return {sj::PhotoOutcome::Added, "photo added: " + file.filename().string() + " is photo " + std::to_string(id), id};
}

void remove(sj::Engine& engine, int id) {
    sj::removePhoto(engine, id);
    engine.prefs().deleteKey(keys::finishedPhoto(id));
}

namespace {
[[maybe_unused]] const bool adderSet = (sj::setPhotoAdder(&add), true);
} // namespace

} // namespace photos
