// Credits: reads the CREDITS file once, without the underlines of its headings, then shows one page of its
// lines at a time on a backdrop that covers the screen.
#include "shell/CreditsPanel.h"
#include <algorithm>
#include <fstream>
#include "platform/engine.h"
#include "platform/texts.h"

namespace {
// A line of only "=" or "-" underlines the heading above it in the file; on screen the heading stands alone.
bool isUnderline(const std::string& line) {
    return line.size() >= 3 && (line.find_first_not_of('=') == std::string::npos || line.find_first_not_of('-') == std::string::npos);
}
} // namespace

void CreditsPanel::start() {
    std::ifstream in(engine().dataDir() / "CREDITS");
    for (std::string line; std::getline(in, line);)
        if (!isUnderline(line)) lines_.push_back(line.empty() ? " " : line);
    if (lines_.empty()) {
        log("credits: no CREDITS file in the game data");
        lines_.push_back(engine().texts().get("credits.missing"));
    }
    panel->setActive(false);
}

int CreditsPanel::pageCount() const {
    int per = std::max(1, linesPerPage);
    return static_cast<int>((lines_.size() + per - 1) / per);
}

void CreditsPanel::open() {
    page_ = 0;
    panel->setActive(true);
    show();
}

void CreditsPanel::close() { panel->setActive(false); }
void CreditsPanel::nextPage() { page_ = std::min(page_ + 1, pageCount() - 1); show(); }
void CreditsPanel::prevPage() { page_ = std::max(page_ - 1, 0); show(); }

void CreditsPanel::show() {
    int per = std::max(1, linesPerPage);
    size_t first = static_cast<size_t>(page_ * per);
    std::string shown;
    for (size_t i = first; i < lines_.size() && i < first + per; ++i) shown += lines_[i] + "\n";
    text->controlOrThrow().text = shown;
}

void CreditsPanel::reflect(sj::ClassBuilder<CreditsPanel>& reg) {
    reg.field("panel", &CreditsPanel::panel).field("text", &CreditsPanel::text).field("linesPerPage", &CreditsPanel::linesPerPage);
    reg.handler("open", &CreditsPanel::open).handler("close", &CreditsPanel::close);
    reg.handler("nextPage", &CreditsPanel::nextPage).handler("prevPage", &CreditsPanel::prevPage);
}

SJ_REGISTER(CreditsPanel)
