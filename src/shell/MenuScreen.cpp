// The menu: at start the quit dialog is hidden, the stored level switches its toggle on (which stores the
// level again through the toggle's binding) and the music follows its stored switch.
#include "shell/MenuScreen.h"
#include "common/names.h"
#include "platform/audio.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "shell/ParentGate.h"

void MenuScreen::start() {
    quitDialog->setActive(false);
    bool kid = prefs().has(keys::level) && prefs().getInt(keys::level) == counts::kidLevel;
    engine().controls().setToggle(*babyLevelToggle, !kid);
    engine().controls().setToggle(*kidLevelToggle, kid);
    sj::SceneObject* music = find(objects::music);
    if (!music) throw sj::NullReference("no active object \"" + std::string(objects::music) + "\" in the menu");
    engine().audio().setMute(*music, prefs().has(keys::musicOff));
}

void MenuScreen::chooseLevel(int pieces) {
    prefs().setInt(keys::level, pieces);
    log(std::to_string(pieces));
}

void MenuScreen::askToQuit() {
    menuPanel->setActive(false);
    quitDialog->setActive(true);
}
void MenuScreen::quit() { engine().quit(); }
void MenuScreen::stayInGame() {
    menuPanel->setActive(true);
    quitDialog->setActive(false);
}

// The maker's page; a build for another store starts the app with its own address.
std::string MenuScreen::developerUrl() const {
    const std::string& given = engine().settings().developerUrl;
    return given.empty() ? defaultDeveloperUrl : given;
}

void MenuScreen::openDeveloperPage() { ParentGate::current().ask(developerUrl(), ParentGate::Destination::webPage); }

void MenuScreen::reflect(sj::ClassBuilder<MenuScreen>& reg) {
    reg.field("kidLevelToggle", &MenuScreen::kidLevelToggle).field("babyLevelToggle", &MenuScreen::babyLevelToggle)
        .field("quitDialog", &MenuScreen::quitDialog).field("menuPanel", &MenuScreen::menuPanel);
    reg.handler("chooseLevel", &MenuScreen::chooseLevel).handler("askToQuit", &MenuScreen::askToQuit)
        .handler("quit", &MenuScreen::quit).handler("stayInGame", &MenuScreen::stayInGame)
        .handler("openDeveloperPage", &MenuScreen::openDeveloperPage);
}

SJ_REGISTER(MenuScreen)
