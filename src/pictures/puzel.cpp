// The star-puzzle board: 80 cells in 8 rows of 10, each showing its piece once won and the locked
// look otherwise; built anew every time the star-puzzle screen opens.
#include "pictures/puzel.h"
#include "platform/engine.h"
#include "platform/store.h"

void puzel::start() {
    nrSprite = 0;
    sj::Vec3 origin = shape->localPosition();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 10; ++column) {
            clone = &engine().clone(*shape, object().position(), object().rotation());
            clone->setParent(nullptr);
            saveSprite = "zapisPuzel110" + std::to_string(nrSprite);
            clone->sprite()->image = cellLook().image;
            clone->setPosition({origin.x + column / 1.09f, origin.y - row / 1.3f, 0});
            ++nrSprite;
        }
    }
    shape->sprite()->enabled = false;
}

// A won piece missing from the scene's list shows the locked look rather than nothing.
const sj::SpriteRef& puzel::cellLook() const {
    if (!prefs().has(saveSprite)) return puzelTlo;
    if (static_cast<size_t>(nrSprite) < puzelSprite.size()) return puzelSprite[nrSprite];
    log("puzel: no picture for star-puzzle piece " + std::to_string(nrSprite) + "; it shows the locked look");
    return puzelTlo;
}

void puzel::reflect(sj::ClassBuilder<puzel>& reg) {
    reg.field("shape", &puzel::shape).field("puzelSprite", &puzel::puzelSprite).field("puzelTlo", &puzel::puzelTlo);
}

SJ_REGISTER(puzel)
