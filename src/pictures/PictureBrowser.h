// The picture browser of the game scene: which picture lies on the board, next/back/random, the
// preview, the navigation buttons' switches, the animal lottery and the ways out of the scene.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"
#include "puzzle/BoardHost.h"

class PictureBrowser : public sj::Component, public BoardHost {
public:
    static inline sj::ObjRef instance;
    static PictureBrowser& current() { return currentOf<PictureBrowser>(instance, "PictureBrowser"); }

    void awake() override;
    void start() override;
    void update() override;

    void nextPicture();
    void previousPicture();
    void randomPicture() override;
    void inviteNext() override;
    void drawAnimal() override;
    void disableAllButtons() override;
    void enableAllButtons() override;
    void disableExitButtons() override;
    void enableExitButtons() override;
    void lockPictureButtons() override;
    void unlockPictureButtons() override;
    void restartScene();
    static void reflect(sj::ClassBuilder<PictureBrowser>& reg);

    int picture() const { return picture_; }
    int photo() const { return photo_; }                       // the family photo on the board, or -1
    int animalDraw() const { return animalDraw_; }             // 0: an animal came out
    bool invitingNext() const { return inviting_; }

    static constexpr float invitePeriod = 1.4f;   // one gentle swell of the next button, in seconds
    static constexpr float inviteSwell = 0.12f;   // how much larger it grows at the top of a swell

    std::vector<sj::ObjRef> animals;   // the reward animals, set with the scene

private:
    void show(int picture);
    void showPhoto(int photo);
    sj::SceneObject* showBoard(const std::string& name, const std::string& preview);
    void changeTo(int picture);
    void changeToPhoto(int step);
    int storedPhoto() const;
    void showPreviewScale(const sj::SceneObject* board);
    void hideAnimals();
    void stopInviting();
    int storedPicture() const;
    void switchButtons(std::initializer_list<sj::ObjRef*> buttons, bool on);
    void setInteractable(std::initializer_list<sj::ObjRef*> buttons, bool on);

    int picture_ = 0;
    int photo_ = -1;   // while a family photo is on the board, next, back and random move among the photos
    int animalDraw_ = 0;
    bool inviting_ = false;
    float invitedFor_ = 0;
    sj::Vec3 nextRestScale_{1, 1, 1};
    bool useTestPicture_ = false;   // a scene for trying one picture starts on testPicture_
    int testPicture_ = 0;
    std::vector<sj::SpriteRef> previews_;
    sj::ObjRef menuButton_, nextButton_, backButton_, randomButton_, albumButton_;
    sj::ObjRef preview_;
};
