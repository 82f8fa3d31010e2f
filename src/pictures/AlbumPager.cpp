// Album pages: the page shown is clamped to the pages there are, and each arrow looks disabled at its end.
#include "pictures/AlbumPager.h"

void AlbumPager::start() { show(0); }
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
    reg.field("pages", &AlbumPager::pages).field("previousButton", &AlbumPager::previousButton)
        .field("nextButton", &AlbumPager::nextButton);
    reg.handler("nextPage", &AlbumPager::nextPage).handler("previousPage", &AlbumPager::previousPage);
}

SJ_REGISTER(AlbumPager)
