// The album entry: the digits of its name are its picture; a finished picture swaps the entry's image for
// the preview from the bank.
#include "pictures/AlbumEntry.h"
#include <charconv>
#include "common/names.h"
#include "pictures/PreviewBank.h"
#include "platform/store.h"

void AlbumEntry::start() {
    std::optional<int> picture = pictureFromName();
    if (picture && prefs().has(keys::finishedPicture(*picture))) showPreview(*picture);
}

// A name without digits has no picture; one with too many digits for a number keeps its look too.
std::optional<int> AlbumEntry::pictureFromName() const {
    std::string digits;
    for (char c : object().name())
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return std::nullopt;
    int picture = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), picture);
    if (err != std::errc() || end != digits.data() + digits.size()) {
        log("album entry " + object().name() + ": the number " + digits + " is too large; the entry keeps its look");
        return std::nullopt;
    }
    return picture;
}

void AlbumEntry::showPreview(int picture) {
    const std::vector<sj::SpriteRef>& bank = PreviewBank::current().previews;
    if (picture < 0 || static_cast<size_t>(picture) >= bank.size()) {
        log("album entry " + object().name() + ": no preview for picture " + std::to_string(picture) +
            "; the entry keeps its look");
        return;
    }
    if (sj::Control* image = object().control()) image->image = bank[picture].image;
    else if (sj::Sprite* sprite = object().sprite()) sprite->image = bank[picture].image;
}

SJ_REGISTER(AlbumEntry)
