// The album's pages: one page of entries shown at a time, with arrows that stop at the first and last. The
// family's photo pages follow the pictures' pages, each only while it holds a photo.
#pragma once
#include <vector>
#include "platform/registry.h"

class AlbumPager : public sj::Component {
public:
    void start() override;
    void nextPage();
    void previousPage();
    static void reflect(sj::ClassBuilder<AlbumPager>& reg);

    std::vector<sj::ObjRef> pages;
    std::vector<sj::ObjRef> photoPages;   // after the pictures' pages; their entries are PhotoEntry slots
    sj::ObjRef previousButton, nextButton;

private:
    void show(int page);
    void addPhotoPages();
    int page_ = 0;
};
