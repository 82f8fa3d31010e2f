// The album: each entry reads its picture number from its own name and shows that picture's preview
// once the picture has been finished; albumPages shows the entries one page at a time.
#include "pictures/album.h"
#include <charconv>
#include "pictures/spritesAll.h"
#include "platform/store.h"

void album::start() {
    myString = object().name();
    for (char c : myString)
        if (c >= '0' && c <= '9') newString += c;
    if (!readNumber()) return;
    zapis = "puzzleNewobrazek" + std::to_string(newInt) + "(Clone)";
    if (prefs().has(zapis)) showPreview();
}

// A name without digits has no picture; one with too many digits for a number keeps its look too.
bool album::readNumber() {
    if (newString.empty()) return false;
    auto [end, err] = std::from_chars(newString.data(), newString.data() + newString.size(), newInt);
    if (err != std::errc() || end != newString.data() + newString.size()) {
        log("album entry " + myString + ": the number " + newString + " is too large; the entry keeps its look");
        newInt = 0;
        return false;
    }
    zapisInt = newInt;
    return true;
}

void album::showPreview() {
    const std::vector<sj::SpriteRef>& bank = spritesAll::inst().podgladAll;
    if (newInt < 0 || static_cast<size_t>(newInt) >= bank.size()) {
        log("album entry " + myString + ": no preview for picture " + std::to_string(newInt) + "; the entry keeps its look");
        return;
    }
    if (sj::Control* image = object().control()) image->image = bank[newInt].image;
    else if (sj::Sprite* sprite = object().sprite()) sprite->image = bank[newInt].image;
}

// ---- pages ----

void albumPages::start() { show(0); }
void albumPages::nextPage() { show(current + 1); }
void albumPages::prevPage() { show(current - 1); }

void albumPages::show(int page) {
    int last = static_cast<int>(pages.size()) - 1;
    current = page < 0 ? 0 : (page > last ? last : page);
    for (int i = 0; i <= last; ++i) pages[i]->setActive(i == current);
    if (btnPrev) btnPrev->control()->interactable = current > 0;
    if (btnNext) btnNext->control()->interactable = current < last;
}

void albumPages::reflect(sj::ClassBuilder<albumPages>& reg) {
    reg.field("pages", &albumPages::pages).field("btnPrev", &albumPages::btnPrev).field("btnNext", &albumPages::btnNext);
    reg.handler("nextPage", &albumPages::nextPage).handler("prevPage", &albumPages::prevPage);
}

SJ_REGISTER(album)
SJ_REGISTER(albumPages)
