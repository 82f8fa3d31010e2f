// The browser's picture road: the start picture, the three ways to change it, the hand-over from the old
// board to a fresh clone, the preview with its scale, the renewed background and the stored number.
#include "pictures/uiControl.h"
#include "decor/copyCircles.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "puzzle/gameControl.h"

// Carries one picture number from the store to the board and back. awake picks the number, start
// puts it on the board, and each later change sets chooseNr and spriteNr before calling show. show
// tells gameControl, clones the numbered template, swaps the preview's image and ends in
// checkScale, which stores chooseNr. The other methods stand apart from that path: they hide or
// reveal animals, switch buttons and load scenes.
void uiControl::awake() {
    instance = &object();
    podglad = find("podglad0");
    for (sj::ObjRef& animal : animals) animal->setActive(false);
    nrObrazka = chooseNr = storedPicture();
    // The test number wins over the stored one; once start runs, checkScale stores it like any
    // other picture.
    if (testImage) nrObrazka = chooseNr = nrTestImage;
}

// The stored picture, or picture 0 when a damaged or old store holds a number outside the pictures.
int uiControl::storedPicture() const {
    if (!prefs().has(pictureKey)) return 0;
    int n = prefs().getInt(pictureKey);
    if (n >= 0 && n <= lastPicture) return n;
    log("Stored picture " + std::to_string(n) + " is outside 0 to 109: starting on picture 0");
    return 0;
}

void uiControl::start() { startObrazek(); }

void uiControl::startObrazek() {
    // awake has already given chooseNr the same number, so only spriteNr must be set before show
    // uses both.
    spriteNr = nrObrazka;
    show(nrObrazka);
}

void uiControl::nextImage() {
    // Wraps at the end: from 109 the sum 110 is past lastPicture, so picture 0 follows.
    int p = chooseNr + 1 > lastPicture ? 0 : chooseNr + 1;
    chooseNr = spriteNr = p;
    show(p);
}

void uiControl::prevImage() {
    // Wraps at the start: from 0 the difference is -1, so picture 109 follows.
    int p = chooseNr - 1 < 0 ? lastPicture : chooseNr - 1;
    chooseNr = spriteNr = p;
    show(p);
}

void uiControl::nextRandom() {
    int p = engine().random().range(0, lastPicture);
    chooseNr = spriteNr = p;
    show(p);
}

// The hand-over: the board on screen retires, and the new one is cloned in the same frame.
void uiControl::show(int p) {
    // The number picks the template by name: 7 gives "obrazek7".
    nrImage = "obrazek" + std::to_string(p);
    gameControl::inst().NewImage();
    engine().cloneTemplate(nrImage, object().position(), 0);
    sj::Sprite* preview = podglad->sprite();
    if (!preview) throw sj::NullReference("the preview \"podglad0\" has no sprite");
    // The image comes from spriteNr and the scale from chooseNr, not from p, so callers must set
    // both before show.
    preview->image = elementOf(imagePodglad, spriteNr, "imagePodglad").image;
    checkScale();
}

// A negative x mirrors the preview left to right at the same size, as for pictures 58 and 69.
sj::Vec2 uiControl::previewScale(int picture) {
    switch (picture) {
    case 0: case 21: case 22: case 23: case 29: case 30: case 38: case 77: case 98: return {0.37f, 0.37f};
    case 58: case 69: return {-0.44f, 0.44f};
    default: return {0.44f, 0.44f};
    }
}

void uiControl::checkScale() {
    podglad->setLocalScale(previewScale(chooseNr));
    copyCircles::inst().changeShape();
    // Each picture change ends here, so the next awake resumes from the picture last shown.
    prefs().setInt(pictureKey, chooseNr);
}

void uiControl::chooseAnimal() {
    for (sj::ObjRef& animal : animals) animal->setActive(false);
    checkAnimal = engine().random().range(0, 4);
    // Only a draw of 0 goes on to reveal an animal; after any other draw they stay hidden by the
    // loop above.
    if (checkAnimal != 0) return;
    // Checked before the second draw, whose upper bound would be -1 for an empty list.
    if (animals.empty()) {
        log("uiControl has no animals to show");
        return;
    }
    animalNr = engine().random().range(0, static_cast<int>(animals.size()) - 1);
    elementOf(animals, animalNr, "animals")->setActive(true);
}

void uiControl::switchButtons(std::initializer_list<sj::ObjRef*> buttons, bool on) {
    for (sj::ObjRef* b : buttons) (*b)->control()->enabled = on;
}

void uiControl::setInteractable(std::initializer_list<sj::ObjRef*> buttons, bool on) {
    for (sj::ObjRef* b : buttons) (*b)->control()->interactable = on;
}

void uiControl::offBtnAll() { switchButtons({&menuBtn, &backBtn, &randomBtn, &albumBtn, &nextBtn}, false); }
void uiControl::onBtnAll() { switchButtons({&menuBtn, &backBtn, &randomBtn, &albumBtn, &nextBtn}, true); }
void uiControl::offAlbumBtn() { switchButtons({&menuBtn, &albumBtn}, false); }
void uiControl::onAlbumBtn() { switchButtons({&menuBtn, &albumBtn}, true); }
// Clears interactable and leaves enabled alone, so this pair and the offBtnAll pair do not undo
// each other.
void uiControl::offBtn() { setInteractable({&backBtn, &randomBtn, &nextBtn}, false); }
void uiControl::onBtn() { setInteractable({&nextBtn, &backBtn, &randomBtn}, true); }

void uiControl::reset() { loadScene(activeSceneName()); }
void uiControl::toAlbum() { loadScene("album"); }
void uiControl::toMenu() { loadScene("menu"); }

void uiControl::toLoading() {
    ads().hideBanner();
    loadScene("loading");
}

void uiControl::reflect(sj::ClassBuilder<uiControl>& reg) {
    reg.field("animals", &uiControl::animals)
        .field("imagePodglad", &uiControl::imagePodglad)
        .field("testImage", &uiControl::testImage)
        .field("nrTestImage", &uiControl::nrTestImage)
        .field("menuBtn", &uiControl::menuBtn)
        .field("nextBtn", &uiControl::nextBtn)
        .field("backBtn", &uiControl::backBtn)
        .field("randomBtn", &uiControl::randomBtn)
        .field("albumBtn", &uiControl::albumBtn);
    // The first entry spells out std::pair to fix the element type, so each method listed must
    // share its signature: no arguments, no result.
    for (auto [name, method] : {std::pair{"nextImage", &uiControl::nextImage}, {"prevImage", &uiControl::prevImage},
                                {"nextRandom", &uiControl::nextRandom}, {"reset", &uiControl::reset},
                                {"toAlbum", &uiControl::toAlbum}, {"toMenu", &uiControl::toMenu},
                                {"toLoading", &uiControl::toLoading}})
        reg.handler(name, method);
}

SJ_REGISTER(uiControl)
