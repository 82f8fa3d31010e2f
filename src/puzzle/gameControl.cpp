// The board's life around play: creation, set-up (lookups, level, home positions, targets, scatter),
// the first-frame button state, retirement, and the field list the templates fill.
#include "puzzle/gameControl.h"
#include "pictures/uiControl.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace {
// Turns a failed search into an exception naming both the missing object and the board, so the
// rest of the set-up can use its references unchecked.
sj::ObjRef lookup(const sj::Component& c, sj::SceneObject* found, const std::string& name) {
    if (!found) throw sj::NullReference("no active object \"" + name + "\" for " + c.object().name());
    return found;
}
} // namespace

void gameControl::awake() {
    instance = &object();
    nrPuzel = 0;
}

void gameControl::onEnable() {
    starGroup = lookup(*this, find("starsGroup"), "starsGroup");
    starGroup->setActive(false);
    // Object names count from 1 and the array from 0: "place1" fills place[0] and "place10" fills
    // place[9].
    for (int i = 1; i <= 10; ++i) {
        std::string name = "place" + std::to_string(i);
        elementOf(place, i - 1, "place") = lookup(*this, find(name), name);
    }
    FX_end1 = lookup(*this, find("Fx_End1"), "Fx_End1");
    FX_end2 = lookup(*this, find("Fx_End2"), "Fx_End2");
    FX_end3 = lookup(*this, find("Fx_End3"), "Fx_End3");
    FX_newImage = lookup(*this, find("Fx_NewImage"), "Fx_NewImage");
    FX_OK = lookup(*this, find("Fx_OK"), "Fx_OK");
    obrazekAll = lookup(*this, find("obrazek_all"), "obrazek_all");
    obrazekAll->setActive(false);
    kolizjaOK = false;
    // Effects are hidden only after all five have been found, since the lookup expects active
    // objects.
    for (sj::ObjRef* fx : {&FX_end1, &FX_end2, &FX_end3, &FX_newImage, &FX_OK}) (*fx)->setActive(false);
    objName = "puzzleNew" + object().name();
    // Must come before the loops below: nrPieces sets how many pieces are scattered and the range
    // chooseTargets() draws from.
    nrPieces = readLevel();
    lpFill = 0;
    nrObrazka = 10;
    if (nrPieces == 5)
        for (int i = 5; i <= 9; ++i) elementOf(piece, i, "piece")->setActive(false);
    for (int i = 0; i < nrPieces; ++i) {
        sj::SceneObject& p = *elementOf(piece, i, "piece");
        // Home is recorded before setPosition() below moves the piece to its slot; afterwards it
        // could no longer be read from the piece.
        elementOf(piecePositionOld, i, "piecePositionOld") = p.localPosition().xy();
        elementOf(pieceScaleOld, i, "pieceScaleOld") = sj::Vec2{1, 1};
        // Only pieces 0 to 4 have targets, even on a board of ten. The trigger's position is read
        // before its piece is shrunk and moved, so a trigger that travels with the piece still
        // marks the home spot.
        if (i <= 4) elementOf(trigi, i, "trigi")->setPosition(elementOf(trigiPiece, i, "trigiPiece")->position());
        p.setLocalScale(sj::Vec2{scatteredScale, scatteredScale});
        chooseTargets(i);
        sj::Vec3 slot = elementOf(place, elementOf(chooseNr, i, "chooseNr"), "place")->localPosition();
        p.setPosition({slot.x, slot.y, 0});
    }
}

// The level as stored; anything but the two levels the menu offers plays the baby level.
int gameControl::readLevel() const {
    // A missing level gives 5 without a log line, while a stored 7 is logged and also gives 5; the
    // stored value itself is left as it was.
    if (!prefs().has(levelKey)) return 5;
    int stored = prefs().getInt(levelKey);
    if (stored == 5 || stored == 10) return stored;
    log("Stored level " + std::to_string(stored) + " is not 5 or 10: playing 5 pieces");
    return 5;
}

// A uniformly random free slot: redraw while the slot is taken by a piece that drew before this one.
void gameControl::chooseTargets(int pieceNr) {
    // Ends because pieceNr is below nrPieces, which leaves at least one slot free: the last of 5
    // pieces finds four taken and redraws until it hits the fifth.
    for (;;) {
        nr = engine().random().range(0, nrPieces - 1);
        bool taken = false;
        // Compares only entries below pieceNr, as later ones have not been drawn for this board
        // yet.
        for (int j = 0; j < pieceNr && !taken; ++j) taken = elementOf(chooseNr, j, "chooseNr") == nr;
        if (!taken) break;
    }
    elementOf(chooseNr, pieceNr, "chooseNr") = nr;
}

void gameControl::start() {
    // Only the key's presence counts; its value is not read, so a stored 0 also means automatic.
    automatic = prefs().has(automaticKey);
    if (automatic) uiControl::inst().offBtn();
    else uiControl::inst().onBtn();
}

void gameControl::NewImage() {
    obrazekAll->setActive(false);
    // The shared objects outlive this board, and the next one's onEnable() looks them up by name
    // as active objects before hiding them again.
    for (sj::ObjRef* shared : {&starGroup, &FX_end1, &FX_end2, &FX_end3, &FX_newImage, &FX_OK}) (*shared)->setActive(true);
    destroy(object());
}

void gameControl::reflect(sj::ClassBuilder<gameControl>& reg) {
    reg.field("piece", &gameControl::piece)
        .field("trigi", &gameControl::trigi)
        .field("trigiPiece", &gameControl::trigiPiece)
        .field("piecePositionOld", &gameControl::piecePositionOld)
        .field("pieceScaleOld", &gameControl::pieceScaleOld)
        .field("chooseNr", &gameControl::chooseNr)
        .field("place", &gameControl::place)
        .field("nrObrazka", &gameControl::nrObrazka)
        .field("kolizjaOK", &gameControl::kolizjaOK)
        .field("nrPuzel", &gameControl::nrPuzel);
    reg.routine("goAutoNext", &gameControl::goAutoNext);
}

SJ_REGISTER(gameControl)
