// The erase dialog: each held second is counted (and logged) by a routine that starts the next one; the
// release erases only after the fifth. The ring follows the held time frame by frame.
#include "shell/EraseDialog.h"
#include <algorithm>
#include "common/names.h"
#include "platform/engine.h"
#include "platform/store.h"

void EraseDialog::start() {
    dialog->setActive(false);
    if (doneNote) doneNote->setActive(false);
}

void EraseDialog::update() {
    if (holding_) showHeldTime(engine().time() - holdStartedAt_);
}

void EraseDialog::open() {
    for (sj::ObjRef& control : hiddenWhileOpen) control->setActive(false);
    dialog->setActive(true);
}

void EraseDialog::close() {
    for (sj::ObjRef& control : hiddenWhileOpen) control->setActive(true);
    dialog->setActive(false);
}

// Closing the dialog with "yes" erases nothing on purpose: only the five-second hold does.
void EraseDialog::confirm() { close(); }

void EraseDialog::startHold() {
    heldSeconds_ = 0;
    holding_ = true;
    holdStartedAt_ = engine().time();
    showHeldTime(0);
    startRoutine("countHeldSecond");
}

sj::Routine EraseDialog::countHeldSecond() {
    co_await waitSeconds(1.0);
    ++heldSeconds_;
    log(std::to_string(heldSeconds_));
    startRoutine("countHeldSecond");
}

void EraseDialog::endHold() {
    stopAllRoutines();
    holding_ = false;
    bool longEnough = heldSeconds_ >= holdSeconds;
    showHeldTime(0);
    if (!longEnough) return;
    eraseFinishedPictures();
    close();
    if (!doneNote) return;
    doneNote->setActive(true);
    startRoutine("hideDoneNote");
}

sj::Routine EraseDialog::hideDoneNote() {
    co_await waitSeconds(doneNoteSeconds);
    doneNote->setActive(false);
}

// The ring shows how much of the hold is done, so a parent sees that holding on is what erases.
void EraseDialog::showHeldTime(double seconds) {
    if (ring) ring->controlOrThrow().setFill(static_cast<float>(std::min(seconds / holdSeconds, 1.0)));
}

// All or nothing: one transaction, so a game killed mid-erase keeps every mark or none.
void EraseDialog::eraseFinishedPictures() {
    std::vector<std::string> marks;
    for (int n = 0; n < counts::pictures; ++n) marks.push_back(keys::finishedPicture(n));
    prefs().deleteKeys(marks);
}

void EraseDialog::reflect(sj::ClassBuilder<EraseDialog>& reg) {
    reg.field("dialog", &EraseDialog::dialog).field("hiddenWhileOpen", &EraseDialog::hiddenWhileOpen)
        .field("ring", &EraseDialog::ring).field("doneNote", &EraseDialog::doneNote);
    reg.handler("open", &EraseDialog::open).handler("close", &EraseDialog::close).handler("confirm", &EraseDialog::confirm)
        .handler("startHold", &EraseDialog::startHold).handler("endHold", &EraseDialog::endHold);
    reg.routine("countHeldSecond", &EraseDialog::countHeldSecond).routine("hideDoneNote", &EraseDialog::hideDoneNote);
}

SJ_REGISTER(EraseDialog)
