// Credits: reads the CREDITS file once into sections, lays each one's paragraphs out to the panel's width, then
// shows one page at a time, its section's heading above its lines, on a backdrop that covers the screen.
#include "shell/CreditsPanel.h"
#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include "platform/engine.h"
#include "platform/texts.h"

namespace {
const std::string paragraphGap = " ";   // the empty line between two paragraphs

// A line of only "=" or "-" underlines the heading above it in the file; on screen the heading heads its pages.
bool isUnderline(const std::string& line) {
    return line.size() >= 3 && (line.find_first_not_of('=') == std::string::npos || line.find_first_not_of('-') == std::string::npos);
}

// The words of one paragraph, broken into lines of at most `width` characters (a longer word stands alone).
void wrapInto(std::vector<std::string>& lines, const std::string& paragraph, size_t width) {
    std::istringstream words(paragraph);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, {}));
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
}
} // namespace

void CreditsPanel::start() {
    readSections();
    layOutPages();
    if (pages_.empty()) {
        log("credits: no CREDITS file in the game data");
        sections_.assign(1, {"", {engine().texts().get("credits.missing")}});
        layOutPages();
    }
    panel->setActive(false);
}

// Each heading of the file (a line underlined on the next one) starts a section; the section's paragraphs (runs
// of non-empty lines) are laid out afresh to the panel's width, so the text can be large enough to read on a
// phone. A heading with no paragraph of its own, like the file's title, leads the next section's heading.
void CreditsPanel::readSections() {
    std::ifstream in(engine().dataDir() / "CREDITS");
    std::vector<std::string> fileLines;
    for (std::string line; std::getline(in, line);) fileLines.push_back(line);
    std::string paragraph;
    auto endParagraph = [&] {
        if (paragraph.empty()) return;
        if (sections_.empty()) sections_.emplace_back();
        std::vector<std::string>& lines = sections_.back().lines;
        if (!lines.empty()) lines.push_back(paragraphGap);
        wrapInto(lines, std::exchange(paragraph, {}), static_cast<size_t>(std::max(8, charsPerLine)));
    };
    auto startSection = [&](const std::string& title) {
        if (!sections_.empty() && sections_.back().lines.empty()) sections_.back().heading += ": " + title;
        else sections_.push_back({title, {}});
    };
    for (size_t i = 0; i < fileLines.size(); ++i) {
        const std::string& line = fileLines[i];
        bool blank = line.find_first_not_of(' ') == std::string::npos;
        bool heading = i + 1 < fileLines.size() && isUnderline(fileLines[i + 1]);
        if (blank || heading || isUnderline(line)) endParagraph();
        if (blank || isUnderline(line)) continue;
        if (heading) startSection(line);
        else paragraph += " " + line;
    }
    endParagraph();
}

// A section fills as many pages as its lines need; no page opens on the gap between two paragraphs.
void CreditsPanel::layOutPages() {
    const size_t per = static_cast<size_t>(std::max(1, linesPerPage));
    for (size_t s = 0; s < sections_.size(); ++s) {
        const std::vector<std::string>& lines = sections_[s].lines;
        for (size_t first = 0; first < lines.size();) {
            if (lines[first] == paragraphGap) { ++first; continue; }
            pages_.push_back({s, first});
            first += per;
        }
    }
}

int CreditsPanel::pageCount() const { return static_cast<int>(pages_.size()); }

void CreditsPanel::open() {
    page_ = 0;
    panel->setActive(true);
    show();
}

void CreditsPanel::close() { panel->setActive(false); }
void CreditsPanel::nextPage() { page_ = std::min(page_ + 1, pageCount() - 1); show(); }
void CreditsPanel::prevPage() { page_ = std::max(page_ - 1, 0); show(); }

// A short page is filled up with empty lines so that it starts at the top of the box like a full one.
void CreditsPanel::show() {
    const size_t per = static_cast<size_t>(std::max(1, linesPerPage));
    const Page& page = pages_[static_cast<size_t>(page_)];
    const Section& section = sections_[page.section];
    if (heading) heading->controlOrThrow().text = section.heading;
    std::string shown;
    for (size_t i = page.first; i < page.first + per; ++i) shown += (i < section.lines.size() ? section.lines[i] : paragraphGap) + "\n";
    text->controlOrThrow().text = shown;
}

void CreditsPanel::reflect(sj::ClassBuilder<CreditsPanel>& reg) {
    reg.field("panel", &CreditsPanel::panel).field("heading", &CreditsPanel::heading).field("text", &CreditsPanel::text)
        .field("linesPerPage", &CreditsPanel::linesPerPage).field("charsPerLine", &CreditsPanel::charsPerLine);
    reg.handler("open", &CreditsPanel::open).handler("close", &CreditsPanel::close);
    reg.handler("nextPage", &CreditsPanel::nextPage).handler("prevPage", &CreditsPanel::prevPage);
}

SJ_REGISTER(CreditsPanel)
