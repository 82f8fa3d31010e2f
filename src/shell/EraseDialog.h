// The options screen's erase dialog: it hides the switches while it is up; holding its erase control for
// five counted seconds wipes every finished-picture mark and a note says so; its two close controls only close it.
#pragma once
#include <vector>
#include "platform/registry.h"

class EraseDialog : public sj::Component {
public:
    static constexpr int holdSeconds = 5;
    static constexpr double doneNoteSeconds = 4;   // how long the note after an erase stays up

    void start() override;
    void update() override;
    void open();
    void close();
    void confirm();
    void startHold();
    void endHold();
    static void reflect(sj::ClassBuilder<EraseDialog>& reg);

    sj::ObjRef dialog;
    std::vector<sj::ObjRef> hiddenWhileOpen;   // the screen's own controls
    sj::ObjRef ring;                           // fills smoothly over the held five seconds
    sj::ObjRef doneNote;                       // says that the pictures were erased, after the dialog closed

private:
    sj::Routine countHeldSecond();
    sj::Routine hideDoneNote();
    void showHeldTime(double seconds);
    void eraseFinishedPictures();
    int heldSeconds_ = 0;
    bool holding_ = false;
    double holdStartedAt_ = 0;
};
