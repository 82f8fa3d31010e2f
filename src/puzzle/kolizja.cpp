// Piece trigger k: entering any target area names k as the moving trigger; entering or leaving "trig" + k
// raises or lowers the match flag of the board in play.
#include "puzzle/kolizja.h"
#include "puzzle/gameControl.h"

void kolizja::start() {
    const std::string& name = object().name();
    for (int k = 0; k <= 4; ++k)
        if (name == "trigObrazek" + std::to_string(k)) nrObrazka = k;
}

bool kolizja::isOwnTarget(const sj::SceneObject& other) const {
    return other.hasTag("trigAll") && other.name() == "trig" + std::to_string(nrObrazka);
}

void kolizja::onTriggerEnter(sj::Collider& other) {
    if (!other.object().hasTag("trigAll")) return;
    gameControl::inst().nrObrazka = nrObrazka;
    if (isOwnTarget(other.object())) gameControl::inst().kolizjaOK = true;
}

void kolizja::onTriggerExit(sj::Collider& other) {
    if (isOwnTarget(other.object())) gameControl::inst().kolizjaOK = false;
}

SJ_REGISTER(kolizja)
