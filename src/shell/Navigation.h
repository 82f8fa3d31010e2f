// The screens' ways to each other: the buttons of the menu, options, album and star-puzzle screens bind
// to these handlers. Opening a picture from the album stores it first, so the game opens on it.
#pragma once
#include "platform/registry.h"

class Navigation : public sj::Component {
public:
    void playPicture(int picture);
    void play();
    void openMenu();
    void openAlbum();
    void openOptions();
    void openLoading();      // the banner goes first, so the loading screen shows none
    void openStarPuzzle();
    static void reflect(sj::ClassBuilder<Navigation>& reg);
};
