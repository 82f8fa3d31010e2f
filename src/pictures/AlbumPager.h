// The album's pages: one page of entries shown at a time, with arrows that stop at the first and last.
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
    sj::ObjRef previousButton, nextButton;

private:
    void show(int page);
    int page_ = 0;
};
