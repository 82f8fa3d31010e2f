// The menu and options controller: scene changes, the music, sound and automatic-mode switches, the
// level choice, the quit dialog and the hold-to-erase dialog that wipes the finished-picture marks.
#pragma once
#include <string>
#include "platform/registry.h"

class toGame : public sj::Component {
public:
    sj::ObjRef btnMusic, btnSounds, btnReset, question;
    sj::ObjRef toggleBtnKid, toggleBtnBaby;
    sj::ObjRef musicFalse, soundsFalse;
    sj::ObjRef questionQuit, panelMenu;
    sj::ObjRef autoGameBtn;
    std::string muzyka1, muzyka2;
    sj::ObjRef eraseRing;   // options: the ring that fills while the erase control is held

    void start() override;

    void doGry(int zapisInt);
    void doGryZmenu();
    void doMenu();
    void doAlbumu();
    void doOpcji();
    void toLoading();
    void toStarPuzel();
    void linkQuillory();
    void quitGame();
    void yesQuit();
    void noQuit();

    void musicOnOff();
    void soundsOnOff();
    void changeMusic();
    void toggleLevel(int value);
    void autoCheck();

    void reset();
    void resetNo();
    void resetYes();
    void startOdliczanie();
    void stopOdliczanie();

    static void reflect(sj::ClassBuilder<toGame>& reg);

private:
    void startOptions();
    void startMenu();
    void showEraseCount();
    void eraseFinishedPictures();
    sj::Routine odliczaj();

    int valueOdlicz = 0;
    sj::ObjRef gameMusic;
    bool musicOn = false;
    bool soundsOn = false;
};
