// The finished board: sounds, the full picture, one of three end effects, the star shower, a chance of an
// animal and the finished mark; the automatic next picture; and the taps on stars and animals.
#include "pictures/puzelKontener.h"
#include "pictures/uiControl.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "puzzle/gameControl.h"
#include "shell/SoundManager.h"

void gameControl::saveImage() {
    SoundManager::inst().play(&SoundManager::endAll);
    SoundManager::inst().play(&SoundManager::brawo);
    if (nrPieces == 10)
        for (int i = 0; i <= 9; ++i) elementOf(piece, i, "piece")->setActive(false);
    if (nrPieces == 5)
        for (int i = 0; i <= 4; ++i) elementOf(piece, i, "piece")->setActive(false);
    starGroup->setActive(true);
    wyborFx = engine().random().range(0, 2);
    if (wyborFx == 0) FX_end1->setActive(true);
    if (wyborFx == 1) FX_end2->setActive(true);
    if (wyborFx == 2) FX_end3->setActive(true);
    obrazekAll->setActive(true);
    prefs().setInt(objName, 1);
    uiControl::inst().chooseAnimal();
    if (automatic) startRoutine("goAutoNext");
}

sj::Routine gameControl::goAutoNext() {
    co_await waitSeconds(autoNextDelay);
    uiControl::inst().nextRandom();
}

// Each test on its own, in this order: the star-puzzle star (by tag), a plain star, the animals, the
// melody star (by name).
void gameControl::rewardTaps(sj::SceneObject& hit) {
    if (hit.hasTag("starPuzel")) {
        saveSpritePuzel = "zapisPuzel110" + std::to_string(nrPuzel);
        prefs().setInt(saveSpritePuzel, 1);
        puzelKontener::inst().changePosition();
    }
    const std::string& name = hit.name();
    if (name == "stars") {
        SoundManager::inst().play(&SoundManager::starHit);
        star = &hit;
        if (hit.sprite()) hit.sprite()->enabled = false;
        if (hit.collider()) hit.collider()->enabled = false;
    }
    if (name == "Monkey") SoundManager::inst().play(&SoundManager::monkey);
    if (name == "Cat") SoundManager::inst().play(&SoundManager::cat);
    if (name == "Dog2") SoundManager::inst().play(&SoundManager::dog);
    if (name == "Crow2") SoundManager::inst().play(&SoundManager::crow);
    if (name == "Sheep") SoundManager::inst().play(&SoundManager::sheep);
    if (name == "starsMelody") SoundManager::inst().play(&SoundManager::melody2);
}
