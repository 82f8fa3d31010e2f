// Navigation: each handler is one scene change at the end of the frame.
#include "shell/Navigation.h"
#include "common/names.h"
#include "platform/ads.h"
#include "platform/store.h"

void Navigation::playPicture(int picture) {
    prefs().setInt(keys::picture, picture);
    prefs().deleteKey(keys::photoOnBoard);   // a picture of the album, not a family photo
    loadScene(scenes::game);
}
void Navigation::play() { loadScene(scenes::game); }
void Navigation::openMenu() { loadScene(scenes::menu); }
void Navigation::openAlbum() { loadScene(scenes::album); }
void Navigation::openOptions() { loadScene(scenes::options); }
void Navigation::openLoading() {
    ads().hideBanner();
    loadScene(scenes::loading);
}
void Navigation::openStarPuzzle() { loadScene(scenes::starPuzzle); }

void Navigation::reflect(sj::ClassBuilder<Navigation>& reg) {
    reg.handler("playPicture", &Navigation::playPicture).handler("play", &Navigation::play)
        .handler("openMenu", &Navigation::openMenu).handler("openAlbum", &Navigation::openAlbum)
        .handler("openOptions", &Navigation::openOptions).handler("openLoading", &Navigation::openLoading)
        .handler("openStarPuzzle", &Navigation::openStarPuzzle);
}

SJ_REGISTER(Navigation)
