// The rating prompt: counts its own starts across runs and on every 25th opens the rating panel, unless
// the player rated the app already or asked not to be asked again.
#pragma once
#include <string>
#include "platform/registry.h"

class ocena : public sj::Component {
public:
    static constexpr const char* countKey = "lpUruchomienPuzzle110";
    static constexpr const char* ratedKey = "bylaOcenaPuzzle110";
    static constexpr int startsBetweenPrompts = 25;
    static constexpr const char* defaultStoreUrl = "https://play.google.com/store/apps/details?id=com.starryjigsaw.game";

    void start() override;
    void ocenaYes();
    void ocenaNo();
    void ocenShow();
    static std::string storeUrl();   // SJ_STORE_URL when set, else the default address
    static void reflect(sj::ClassBuilder<ocena>& reg);

private:
    void checkOcena();

    int lpStartGame = 0;
    bool ocenione = false;
    sj::ObjRef panelOcena;
    sj::ObjRef toggleShow;
};
