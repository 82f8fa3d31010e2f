// The album entry: a finished picture swaps the entry's image for the preview from the bank; an entry
// whose number names no picture keeps its look and says so.
#include "pictures/AlbumEntry.h"
#include "common/names.h"
#include "pictures/PreviewBank.h"
#include "platform/store.h"

void AlbumEntry::start() {
    if (picture < 0 || picture > counts::lastPicture) {
        log("Bad picture number " + std::to_string(picture) + " for album entry " + object().name() +
            " (0 to 109): the entry keeps its look");
        return;
    }
    if (prefs().has(keys::finishedPicture(picture))) showPreview();
}

void AlbumEntry::showPreview() {
    const std::vector<sj::SpriteRef>& bank = PreviewBank::current().previews;
    if (static_cast<size_t>(picture) >= bank.size()) {
        log("album entry " + object().name() + ": no preview for picture " + std::to_string(picture) +
            "; the entry keeps its look");
        return;
    }
    if (sj::Control* image = object().control()) image->image = bank[picture].image;
    else if (sj::Sprite* sprite = object().sprite()) sprite->image = bank[picture].image;
}

void AlbumEntry::reflect(sj::ClassBuilder<AlbumEntry>& reg) { reg.field("picture", &AlbumEntry::picture); }

SJ_REGISTER(AlbumEntry)
