// Credits: reads the CREDITS file once and lays its headings and paragraphs out to the panel's width, then
// shows one page of lines at a time on a backdrop that covers the screen.
#include "shell/CreditsPanel.h"
#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include "platform/engine.h"
#include "platform/texts.h"

namespace {
// A line of only "=" or "-" underlines the heading above it in the file; on screen the heading stands alone.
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

// The file's paragraphs (runs of non-empty lines, its headings on their own) are laid out afresh to the
// panel's width, with one empty line between them, so the text can be large enough to read on a phone.
void CreditsPanel::start() {
    std::ifstream in(engine().dataDir() / "CREDITS");
    std::vector<std::string> fileLines;
    for (std::string line; std::getline(in, line);) fileLines.push_back(line);
    std::string paragraph;
    auto endParagraph = [&] {
        if (paragraph.empty()) return;
        if (!lines_.empty()) lines_.push_back(" ");
        wrapInto(lines_, std::exchange(paragraph, {}), static_cast<size_t>(std::max(8, charsPerLine)));
    };
    for (size_t i = 0; i < fileLines.size(); ++i) {
        const std::string& line = fileLines[i];
        bool blank = line.find_first_not_of(' ') == std::string::npos;
        bool heading = i + 1 < fileLines.size() && isUnderline(fileLines[i + 1]);
        if (blank || heading || isUnderline(line)) endParagraph();
        if (blank || isUnderline(line)) continue;
        paragraph += " " + line;
        if (heading) endParagraph();
    }
    endParagraph();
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
    reg.field("panel", &CreditsPanel::panel).field("text", &CreditsPanel::text).field("linesPerPage", &CreditsPanel::linesPerPage)
        .field("charsPerLine", &CreditsPanel::charsPerLine);
    reg.handler("open", &CreditsPanel::open).handler("close", &CreditsPanel::close);
    reg.handler("nextPage", &CreditsPanel::nextPage).handler("prevPage", &CreditsPanel::prevPage);
}

SJ_REGISTER(CreditsPanel)
