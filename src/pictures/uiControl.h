// The picture browser of the game scene: which picture lies on the board, next/back/random, the
// preview, the navigation buttons' switches, the animal lottery and the ways out of the scene.
#pragma once
#include <string>
#include <vector>
#include "platform/registry.h"
#include "puzzle/instanceRef.h"

class uiControl : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static uiControl& inst() { return instanceOf<uiControl>(instance, "uiControl"); }
    static constexpr const char* pictureKey = "nrObrazkaPuzzleNew";
    static constexpr int lastPicture = 109;

    void awake() override;
    void start() override;

    void startObrazek();
    void nextImage();
    void prevImage();
    void nextRandom();
    void checkScale();
    void chooseAnimal();
    void offBtnAll();
    void onBtnAll();
    void offAlbumBtn();
    void onAlbumBtn();
    void offBtn();
    void onBtn();
    void reset();
    void toAlbum();
    void toMenu();
    void toLoading();
    static sj::Vec2 previewScale(int picture);
    static void reflect(sj::ClassBuilder<uiControl>& reg);

    std::string nrImage;
    int chooseNr = 0;
    int spriteNr = 0;
    int nrObrazka = 0;
    int animalNr = 0;
    int checkAnimal = 0;
    bool testImage = false;
    int nrTestImage = 0;
    std::vector<sj::ObjRef> animals;
    std::vector<sj::SpriteRef> imagePodglad;
    sj::ObjRef menuBtn, nextBtn, backBtn, randomBtn, albumBtn;

private:
    void show(int p);
    int storedPicture() const;
    void switchButtons(std::initializer_list<sj::ObjRef*> buttons, bool on);
    void setInteractable(std::initializer_list<sj::ObjRef*> buttons, bool on);
    sj::ObjRef podglad;
};
