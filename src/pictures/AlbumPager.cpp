// Album pages: the page shown is clamped to the pages there are, and each arrow looks disabled at its end.
#include "pictures/AlbumPager.h"
#include "pictures/PhotoEntry.h"
#include "pictures/PhotoLibrary.h"

void AlbumPager::start() {
    addPhotoPages();
    show(0);
}

// A photo page is turned to when its first entry's slot holds a photo; an empty one stays hidden.
void AlbumPager::addPhotoPages() {
    const size_t kept = photos::kept(engine()).size();
    for (sj::ObjRef& page : photoPages) {
        const std::vector<sj::SceneObject*> entries = page->children();
        const PhotoEntry* first = entries.empty() ? nullptr : entries.front()->get<PhotoEntry>();
        if (first && first->slot >= 0 && static_cast<size_t>(first->slot) < kept) pages.push_back(page);
        else page->setActive(false);
    }
}
void AlbumPager::nextPage() { show(page_ + 1); }
void AlbumPager::previousPage() { show(page_ - 1); }

void AlbumPager::show(int page) {
    int last = static_cast<int>(pages.size()) - 1;
    page_ = page < 0 ? 0 : (page > last ? last : page);
    for (int i = 0; i <= last; ++i) pages[i]->setActive(i == page_);
    if (previousButton) previousButton->controlOrThrow().interactable = page_ > 0;
    if (nextButton) nextButton->controlOrThrow().interactable = page_ < last;
}

void AlbumPager::reflect(sj::ClassBuilder<AlbumPager>& reg) {
    reg.field("pages", &AlbumPager::pages).field("photoPages", &AlbumPager::photoPages).field("previousButton", &AlbumPager::previousButton)
        .field("nextButton", &AlbumPager::nextButton);
    reg.handler("nextPage", &AlbumPager::nextPage).handler("previousPage", &AlbumPager::previousPage);
}

SJ_REGISTER(AlbumPager)
