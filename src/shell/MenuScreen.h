// The menu screen: the level choice, the music's stored switch, the quit dialog and the developer page
// (behind the grown-ups' gate).
#pragma once
#include <string>
#include "platform/registry.h"

class MenuScreen : public sj::Component {
public:
    // The project's own page, a placeholder under its name until a store page of its own exists.
    static constexpr const char* defaultDeveloperUrl = "https://example.org/starry-jigsaw";

    void start() override;
    void chooseLevel(int pieces);
    void askToQuit();
    void quit();
    void stayInGame();
    void openDeveloperPage();
    std::string developerUrl() const;   // the run's address when it was given one, else the default
    static void reflect(sj::ClassBuilder<MenuScreen>& reg);

    sj::ObjRef kidLevelToggle, babyLevelToggle;
    sj::ObjRef quitDialog, menuPanel;
};
