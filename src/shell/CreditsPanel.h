// The credits panel of the options screen: the game's CREDITS file laid out in headings and paragraphs,
// page by page, for a parent to read; each page shows its section's heading above the section's lines.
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
    struct Section {
        std::string heading;
        std::vector<std::string> lines;   // its paragraphs laid out to the panel's width, an empty line between them
    };
    struct Page {
        size_t section;
        size_t first;                     // its first line in the section
    };
    void readSections();
    void layOutPages();
    void show();
    sj::ObjRef panel;          // the panel, hidden until opened
    sj::ObjRef heading;        // the text control the page's heading is written into, in larger letters
    sj::ObjRef text;           // the text control the page's lines are written into
    int linesPerPage = 16;
    int charsPerLine = 60;     // the width the paragraphs are laid out to
    std::vector<Section> sections_;
    std::vector<Page> pages_;
    int page_ = 0;
};
