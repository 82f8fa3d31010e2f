// The erase dialog: each held second is counted (and logged) by a routine that starts the next one; the
// release erases only after the fifth.
#include "shell/EraseDialog.h"
#include "common/names.h"
#include "platform/store.h"

void EraseDialog::start() {
    dialog->setActive(false);
    if (doneNote) doneNote->setActive(false);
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
    showHeldSeconds();
    startRoutine("countHeldSecond");
}

sj::Routine EraseDialog::countHeldSecond() {
    co_await waitSeconds(1.0);
    ++heldSeconds_;
    log(std::to_string(heldSeconds_));
    showHeldSeconds();
    startRoutine("countHeldSecond");
}

void EraseDialog::endHold() {
    stopAllRoutines();
    bool longEnough = heldSeconds_ >= holdSeconds;
    if (ring) ring->controlOrThrow().setFill(0.0f);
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

// The ring shows the counted seconds, so a parent sees that holding on is what erases.
void EraseDialog::showHeldSeconds() {
    if (ring) ring->controlOrThrow().setFill(static_cast<float>(heldSeconds_) / holdSeconds);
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
