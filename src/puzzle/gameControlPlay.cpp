// The board in play: a press grabs a piece (after the reward taps), every physics step pulls the held
// piece towards the pointer, and the release puts it home when its trigger sits on its own target.
#include <algorithm>
#include "pictures/uiControl.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "puzzle/gameControl.h"
#include "shell/SoundManager.h"

sj::Vec2 gameControl::pointerWorld() const { return engine().screenToWorld(engine().input().position()); }

void gameControl::update() {
    if (engine().input().buttonDown()) press();
    if (engine().input().buttonUp() && grabbedObj) release();
}

void gameControl::press() {
    if (FX_OK->activeSelf()) FX_OK->setActive(false);
    kolizjaOK = false;
    sj::SceneObject* hit = engine().physics().pointQuery(pointerWorld());
    if (!hit) return;
    rewardTaps(*hit);
    if (hit->body()) grab(*hit);
}

void gameControl::grab(sj::SceneObject& obj) {
    grabbedObj = &obj;
    obj.setLocalScale(sj::Vec2{1, 1});
    obj.sprite()->order = heldOrder;
    if (automatic) uiControl::inst().offAlbumBtn();
    else uiControl::inst().offBtnAll();
}

// The held piece closes a fixed share of its distance to the pointer in every physics step.
void gameControl::fixedUpdate() {
    if (!grabbedObj) return;
    sj::Vec2 p = pointerWorld();
    sj::Vec3 b = grabbedObj->position();
    float t = std::min(1.0f, 20.0f * sj::Engine::fixedDeltaTime);
    sj::Vec2 next = b.xy() + (p - b.xy()) * t;
    grabbedObj->setPosition({next.x, next.y, b.z});
}

void gameControl::release() {
    if (automatic) uiControl::inst().onAlbumBtn();
    else uiControl::inst().onBtnAll();
    sj::SceneObject& held = *grabbedObj;
    if (kolizjaOK) {
        placeHeldPiece(held);
    } else {
        held.sprite()->order = looseOrder;
        held.setLocalScale(sj::Vec2{scatteredScale, scatteredScale});
        grabbedObj = {};
    }
    kolizjaOK = false;
}

void gameControl::placeHeldPiece(sj::SceneObject& held) {
    SoundManager::inst().play(&SoundManager::oneOK);
    sj::Vec2 home = elementOf(piecePositionOld, nrObrazka, "piecePositionOld");
    FX_OK->setActive(true);
    FX_OK->setLocalPosition({home.x, home.y, 0});
    held.setLocalPosition({home.x, home.y, 0});
    held.collider()->enabled = false;
    held.setLocalScale(elementOf(pieceScaleOld, nrObrazka, "pieceScaleOld"));
    held.sprite()->order = placedOrder;
    grabbedObj = {};
    ++lpFill;
    if (lpFill >= piecesToFinish) {
        cien = find("obrazek_cien");
        if (!cien) throw sj::NullReference("no active object \"obrazek_cien\" on " + object().name());
        cien->setActive(false);
        saveImage();
    }
}
