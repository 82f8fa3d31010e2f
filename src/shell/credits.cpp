// Credits: reads the CREDITS file once, then shows one page of its lines at a time.
#include "shell/credits.h"
#include <algorithm>
#include <fstream>
#include "platform/engine.h"

void credits::start() {
    std::ifstream in(engine().dataDir() / "CREDITS");
    for (std::string line; std::getline(in, line);) lines_.push_back(line.empty() ? " " : line);
    // A missing file and an empty one both end here, so lines_ holds at least one entry after
    // start and pageCount is at least 1.
    if (lines_.empty()) {
        log("credits: no CREDITS file in the game data");
        lines_.push_back("The credits file is missing from this copy of the game.");
    }
    panel->setActive(false);
}

int credits::pageCount() const {
    // The division rounds up: 25 lines at 10 a page give (25 + 9) / 10 = 3 pages. A linesPerPage
    // of zero or less counts as 1, which keeps the divisor above zero.
    int per = std::max(1, linesPerPage);
    return static_cast<int>((lines_.size() + per - 1) / per);
}

void credits::open() {
    page_ = 0;
    panel->setActive(true);
    show();
}

void credits::close() { panel->setActive(false); }
void credits::nextPage() { page_ = std::min(page_ + 1, pageCount() - 1); show(); }
void credits::prevPage() { page_ = std::max(page_ - 1, 0); show(); }

void credits::show() {
    int per = std::max(1, linesPerPage);
    // Page 2 at 10 lines a page starts at index 20; the loop stops at the end of the list, so the
    // last page may be short.
    size_t first = static_cast<size_t>(page_ * per);
    std::string shown;
    for (size_t i = first; i < lines_.size() && i < first + per; ++i) shown += lines_[i] + "\n";
    text->control()->text = shown;
}

void credits::reflect(sj::ClassBuilder<credits>& reg) {
    reg.field("panel", &credits::panel).field("text", &credits::text).field("linesPerPage", &credits::linesPerPage);
    reg.handler("open", &credits::open).handler("close", &credits::close);
    reg.handler("nextPage", &credits::nextPage).handler("prevPage", &credits::prevPage);
}

SJ_REGISTER(credits)
