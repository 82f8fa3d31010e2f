// The credits panel of the options screen: the game's CREDITS file laid out in headings and paragraphs,
// page by page, for a parent to read.
// A missing file shows one plain line instead and is logged.
#pragma once
#include <string>
#include <vector>
#include "platform/registry.h"

class CreditsPanel : public sj::Component {
public:
    void start() override;
    void open();
    void close();
    void nextPage();
    void prevPage();
    static void reflect(sj::ClassBuilder<CreditsPanel>& reg);

    int pageCount() const;
    int page() const { return page_; }

private:
    void show();
    sj::ObjRef panel;          // the panel, hidden until opened
    sj::ObjRef text;           // the text control the page is written into
    int linesPerPage = 16;
    int charsPerLine = 60;     // the width the paragraphs are laid out to
    std::vector<std::string> lines_;
    int page_ = 0;
};
