// The photo entry: its photo from the folder at the album's start, its image from the photo's own files,
// and a tap that stores the photo as the one on the board before the game scene opens.
#include "pictures/PhotoEntry.h"
#include "common/names.h"
#include "pictures/PhotoLibrary.h"
#include "platform/photos.h"
#include "platform/store.h"

void PhotoEntry::start() {
    const std::vector<int> kept = photos::kept(engine());
    if (slot < 0 || static_cast<size_t>(slot) >= kept.size()) {
        object().setActive(false);
        return;
    }
    photo_ = kept[static_cast<size_t>(slot)];
    if (sj::Control* image = object().control()) image->image = sj::photoImage(photo_, "album");
}

void PhotoEntry::open() {
    if (photo_ < 0) return;
    prefs().setInt(keys::photoOnBoard, photo_);
    loadScene(scenes::game);
}

void PhotoEntry::reflect(sj::ClassBuilder<PhotoEntry>& reg) {
    reg.field("slot", &PhotoEntry::slot);
    reg.handler("open", &PhotoEntry::open);
}

SJ_REGISTER(PhotoEntry)
