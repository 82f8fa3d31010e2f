// The menu and options controller: scene changes, the music, sound and automatic-mode switches, the
// level choice, the quit dialog and the hold-to-erase dialog that wipes the finished-picture marks.
#include "shell/toGame.h"
#include <cstdlib>
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace {
// These two keys and autoKey are switches by presence; their number is not read here. levelKey and
// pictureKey carry their meaning in the number.
constexpr const char* musicOffKey = "muzykaOnOffPuzzle";
constexpr const char* soundsOffKey = "soundsOffPuzzle";
constexpr const char* autoKey = "autoZapisPuzzle110";
constexpr const char* levelKey = "lpPiecesPuzzleNew";
constexpr const char* pictureKey = "nrObrazkaPuzzleNew";
constexpr int pictureCount = 110;
constexpr int eraseSeconds = 5;

// The maker's page; a build for another store sets its own address through the environment.
std::string developerUrl() {
    const char* url = std::getenv("SJ_DEVELOPER_URL");
    return url && *url ? url : "https://play.google.com/store/apps/developer?id=Quillory";
}
} // namespace

void toGame::start() {
    if (activeSceneName() == "opcje") startOptions();
    if (activeSceneName() == "menu") startMenu();
}

void toGame::startOptions() {
    question->setActive(false);
    gameMusic = find("gameMusic");
    // The stored key means off, so an empty store starts with music and sounds on. The automatic
    // mode below works the other way round: its key means on.
    musicOn = !prefs().has(musicOffKey);
    musicFalse->setActive(!musicOn);
    soundsOn = !prefs().has(soundsOffKey);
    soundsFalse->setActive(!soundsOn);
    engine().setToggle(*autoGameBtn, prefs().has(autoKey));
}

void toGame::startMenu() {
    questionQuit->setActive(false);
    // Only a stored 10 selects the kid toggle; no key, or any other number, selects the baby one.
    if (prefs().has(levelKey) && prefs().getInt(levelKey) == 10) {
        engine().setToggle(*toggleBtnBaby, false);
        engine().setToggle(*toggleBtnKid, true);
    } else {
        engine().setToggle(*toggleBtnBaby, true);
        engine().setToggle(*toggleBtnKid, false);
    }
    gameMusic = find("gameMusic");
    engine().audio().setMute(*gameMusic, prefs().has(musicOffKey));
}

// ---- navigation ----

void toGame::doGry(int zapisInt) {
    // The number is stored before the scene change is requested; doGryZmenu opens the same scene
    // and leaves the stored number as it was.
    prefs().setInt(pictureKey, zapisInt);
    loadScene("gra");
}
void toGame::doGryZmenu() { loadScene("gra"); }
void toGame::doMenu() { loadScene("menu"); }
void toGame::doAlbumu() { loadScene("album"); }
void toGame::doOpcji() { loadScene("opcje"); }
void toGame::toLoading() {
    ads().hideBanner();
    loadScene("loading");
}
void toGame::toStarPuzel() { loadScene("puzel"); }

void toGame::linkQuillory() { engine().openUrl(developerUrl()); }

void toGame::quitGame() {
    panelMenu->setActive(false);
    questionQuit->setActive(true);
}
void toGame::yesQuit() { engine().quit(); }
void toGame::noQuit() {
    panelMenu->setActive(true);
    questionQuit->setActive(false);
}

// ---- settings ----

void toGame::musicOnOff() {
    // The field flips first, since the mark, the mute and the key all follow its new value.
    // Switching on deletes the key instead of storing 0, because startOptions and startMenu test
    // only whether it exists.
    musicOn = !musicOn;
    musicFalse->setActive(!musicOn);
    engine().audio().setMute(*gameMusic, !musicOn);
    if (musicOn) prefs().deleteKey(musicOffKey);
    else prefs().setInt(musicOffKey, 1);
}

void toGame::soundsOnOff() {
    soundsOn = !soundsOn;
    soundsFalse->setActive(!soundsOn);
    if (soundsOn) prefs().deleteKey(soundsOffKey);
    else prefs().setInt(soundsOffKey, 1);
}

void toGame::changeMusic() {
    // Any clip other than muzyka1 leads to muzyka1, so an unknown clip joins the round of two at
    // the first press.
    const std::string& next = gameMusic->audio()->clip == muzyka1 ? muzyka2 : muzyka1;
    engine().audio().setClip(*gameMusic, next);
    engine().audio().play(*gameMusic);
}

void toGame::toggleLevel(int value) {
    prefs().setInt(levelKey, value);
    log(std::to_string(value));
}

void toGame::autoCheck() {
    // isOn is read as it stands, so the control must have flipped before this handler runs.
    if (autoGameBtn->control()->isOn) prefs().setInt(autoKey, 1);
    else prefs().deleteKey(autoKey);
}

// ---- erase dialog ----

void toGame::reset() {
    autoGameBtn->setActive(false);
    btnMusic->setActive(false);
    btnSounds->setActive(false);
    btnReset->setActive(false);
    question->setActive(true);
}

void toGame::resetNo() {
    // The mirror image of reset: each object hidden there is shown here and the other way round,
    // so an object added to one belongs in the other.
    autoGameBtn->setActive(true);
    btnMusic->setActive(true);
    btnSounds->setActive(true);
    btnReset->setActive(true);
    question->setActive(false);
}

// Closing the dialog with "yes" erases nothing on purpose: only the five-second hold does.
void toGame::resetYes() { resetNo(); }

void toGame::startOdliczanie() {
    valueOdlicz = 0;
    showEraseCount();
    startRoutine("odliczaj");
}

sj::Routine toGame::odliczaj() {
    co_await waitSeconds(1.0);
    ++valueOdlicz;
    log(std::to_string(valueOdlicz));
    showEraseCount();
    // Each run counts one second and starts the next, so the count keeps rising past five until
    // stopAllRoutines ends the chain.
    startRoutine("odliczaj");
}

void toGame::stopOdliczanie() {
    // Counting ends before the count is judged. Let go after four counted seconds and the ring
    // empties, nothing is erased and the dialog stays open; after five or more the marks go and
    // resetNo closes it.
    stopAllRoutines();
    bool longEnough = valueOdlicz >= eraseSeconds;
    if (eraseRing) eraseRing->control()->setFill(0.0f);
    if (!longEnough) return;
    eraseFinishedPictures();
    resetNo();
}

// The ring shows the counted seconds, so a parent sees that holding on is what erases.
void toGame::showEraseCount() {
    // The cast keeps the fraction: 2 of 5 seconds give 0.4, where whole-number division would give
    // 0. The ring is optional, so an unset one is skipped.
    if (eraseRing) eraseRing->control()->setFill(static_cast<float>(valueOdlicz) / eraseSeconds);
}

// One transaction: a kill or a power cut during the erase leaves all the marks or none.
void toGame::eraseFinishedPictures() {
    std::vector<std::string> keys;
    // The numbers run from 0 to 109, and the text around them must match the stored marks letter
    // for letter.
    for (int n = 0; n < pictureCount; ++n) keys.push_back("puzzleNewobrazek" + std::to_string(n) + "(Clone)");
    prefs().deleteKeys(keys);
}

void toGame::reflect(sj::ClassBuilder<toGame>& reg) {
    reg.field("btnMusic", &toGame::btnMusic).field("btnSounds", &toGame::btnSounds).field("btnReset", &toGame::btnReset)
        .field("question", &toGame::question).field("toggleBtnKid", &toGame::toggleBtnKid)
        .field("toggleBtnBaby", &toGame::toggleBtnBaby).field("musicFalse", &toGame::musicFalse)
        .field("soundsFalse", &toGame::soundsFalse).field("questionQuit", &toGame::questionQuit)
        .field("panelMenu", &toGame::panelMenu).field("autoGameBtn", &toGame::autoGameBtn)
        .field("muzyka1", &toGame::muzyka1).field("muzyka2", &toGame::muzyka2).field("eraseRing", &toGame::eraseRing);
    reg.handler("doGry", &toGame::doGry).handler("doGryZmenu", &toGame::doGryZmenu).handler("doMenu", &toGame::doMenu)
        .handler("doAlbumu", &toGame::doAlbumu).handler("doOpcji", &toGame::doOpcji)
        .handler("toLoading", &toGame::toLoading).handler("toStarPuzel", &toGame::toStarPuzel)
        .handler("linkQuillory", &toGame::linkQuillory).handler("quitGame", &toGame::quitGame)
        .handler("yesQuit", &toGame::yesQuit).handler("noQuit", &toGame::noQuit);
    reg.handler("musicOnOff", &toGame::musicOnOff).handler("soundsOnOff", &toGame::soundsOnOff)
        .handler("changeMusic", &toGame::changeMusic).handler("toggleLevel", &toGame::toggleLevel)
        .handler("autoCheck", &toGame::autoCheck);
    reg.handler("reset", &toGame::reset).handler("resetNo", &toGame::resetNo).handler("resetYes", &toGame::resetYes)
        .handler("startOdliczanie", &toGame::startOdliczanie).handler("stopOdliczanie", &toGame::stopOdliczanie);
    // startRoutine finds the count by this text, so it must stay equal to the one used in
    // startOdliczanie and odliczaj.
    reg.routine("odliczaj", &toGame::odliczaj);
}

SJ_REGISTER(toGame)
