// An album entry of the family's photos: the slot-th photo kept (oldest first) shows its album image and
// opens its board when tapped; a slot past the photos kept is hidden.
#pragma once
#include "platform/registry.h"

class PhotoEntry : public sj::Component {
public:
    void start() override;
    void open();   // the entry's photo on the game scene's board
    static void reflect(sj::ClassBuilder<PhotoEntry>& reg);

    int slot = -1;   // 0 to 29

    int photo() const { return photo_; }

private:
    int photo_ = -1;
};
