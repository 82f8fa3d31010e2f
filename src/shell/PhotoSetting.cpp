// The photo panel: files dropped (or picked, in the browser) while it is up go to the photo library, a line in the
// player's language tells what came of each; its pages show the photos kept, a tap on one removes it and its marks.
#include "shell/PhotoSetting.h"
#include "pictures/PhotoLibrary.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/photos.h"
#include "platform/texts.h"
#include "shell/ParentGate.h"

// Keeps the photo panel hidden until the grown-ups' gate is passed, then lets photos be added,
// paged through and removed. askToOpen() hands open() to the gate as a callback; while the panel
// is up, update() takes in dropped files and remove() handles taps on the slots. Adding, removing
// and paging all end in showPage(), which reads the kept photos afresh and alone sets page_. The
// slots list must not be empty, because its size is the divisor in the page sums.
void PhotoSetting::start() {
    panel->setActive(false);
    if (pickButton) pickButton->setActive(sj::canPickPhotoFiles());
}

void PhotoSetting::pickFile() { sj::pickPhotoFile(); }

void PhotoSetting::askToOpen() {
    // The empty address means the gate opens no page and only runs the callback, after it has
    // closed itself. The callback holds this component's pointer, so the component must still
    // exist when the answer is given.
    ParentGate::current().ask({}, ParentGate::Destination::photos, [this] { open(); });
}

void PhotoSetting::open() {
    panel->setActive(true);
    say(engine().texts().resolve(howToText));
    showPage(0);
}

void PhotoSetting::close() { panel->setActive(false); }

void PhotoSetting::update() {
    // Drops are read only while the panel is up, so none is added from here before the gate has
    // been passed.
    if (!panel->activeSelf()) return;
    for (const std::string& file : engine().input().droppedFiles()) {
        sj::PhotoAdded added = photos::add(engine(), file);
        log(added.line);
        // With several files in one frame each outcome is logged, but the note ends up showing the
        // last one.
        say(engine().texts().resolve(outcomeText(added.outcome)));
        // Jumps to the last page, where the newest photo is. With 6 slots, 7 photos give (7 - 1) /
        // 6 = page 1, while 6 photos give 5 / 6 = page 0.
        if (added.added()) showPage(static_cast<int>((photos::kept(engine()).size() - 1) / slots.size()));
    }
}

void PhotoSetting::remove(int slot) {
    const std::vector<int> kept = photos::kept(engine());
    // Page 1 with 6 slots and slot 2 gives index 8 in the kept list.
    const size_t at = static_cast<size_t>(page_) * slots.size() + static_cast<size_t>(slot);
    // The sign is tested on the int itself, because a negative slot turns into a huge or wrapped
    // number in the unsigned sum.
    if (slot < 0 || at >= kept.size()) return;
    photos::remove(engine(), kept[at]);
    say(engine().texts().resolve(removedText));
    // Removing the only photo on the last page leaves page_ one too high; the clamp in showPage()
    // then steps back a page.
    showPage(page_);
}

// Neither step checks for an end, since showPage() clamps the result.
void PhotoSetting::nextPage() { showPage(page_ + 1); }
void PhotoSetting::previousPage() { showPage(page_ - 1); }

// The page clamped to the photos there are; each slot shows its photo's album image or is hidden.
void PhotoSetting::showPage(int page) {
    const std::vector<int> kept = photos::kept(engine());
    // Rounds up: 7 photos in 6 slots give 12 / 6 = 2 pages. No photos would give 0, so at least
    // one page is kept and the clamp below has a valid range.
    const int pages = std::max(1, static_cast<int>((kept.size() + slots.size() - 1) / slots.size()));
    page_ = std::clamp(page, 0, pages - 1);
    for (size_t i = 0; i < slots.size(); ++i) {
        const size_t at = static_cast<size_t>(page_) * slots.size() + i;
        slots[i]->setActive(at < kept.size());
        if (at < kept.size()) slots[i]->controlOrThrow().image = sj::photoImage(kept[at], "album");
    }
    previousButton->controlOrThrow().interactable = page_ > 0;
    nextButton->controlOrThrow().interactable = page_ < pages - 1;
}

void PhotoSetting::say(const std::string& text) { note->controlOrThrow().text = text; }

const std::string& PhotoSetting::outcomeText(sj::PhotoOutcome outcome) const {
    switch (outcome) {
    case sj::PhotoOutcome::Added: return addedText;
    case sj::PhotoOutcome::NotAPhoto: return notAPhotoText;
    case sj::PhotoOutcome::AlbumFull: return albumFullText;
    case sj::PhotoOutcome::NotKept: break;
    }
    // Reached for NotKept and for any outcome the switch does not list.
    return notKeptText;
}

void PhotoSetting::reflect(sj::ClassBuilder<PhotoSetting>& reg) {
    reg.field("panel", &PhotoSetting::panel).field("slots", &PhotoSetting::slots).field("note", &PhotoSetting::note)
        .field("previousButton", &PhotoSetting::previousButton).field("nextButton", &PhotoSetting::nextButton)
        .field("pickButton", &PhotoSetting::pickButton).field("howToText", &PhotoSetting::howToText).field("removedText", &PhotoSetting::removedText)
        .field("addedText", &PhotoSetting::addedText).field("notAPhotoText", &PhotoSetting::notAPhotoText)
        .field("albumFullText", &PhotoSetting::albumFullText).field("notKeptText", &PhotoSetting::notKeptText);
    reg.handler("askToOpen", &PhotoSetting::askToOpen).handler("remove", &PhotoSetting::remove).handler("pickFile", &PhotoSetting::pickFile)
        .handler("nextPage", &PhotoSetting::nextPage).handler("previousPage", &PhotoSetting::previousPage)
        .handler("close", &PhotoSetting::close);
}

SJ_REGISTER(PhotoSetting)
