// The star-puzzle board: 80 cells in 8 rows of 10, each showing its piece once won and the locked
// look otherwise; built anew every time the star-puzzle screen opens.
#pragma once
#include <string>
#include <vector>
#include "platform/registry.h"

class puzel : public sj::Component {
public:
    sj::ObjRef shape;
    std::vector<sj::SpriteRef> puzelSprite;
    sj::SpriteRef puzelTlo;

    void start() override;
    static void reflect(sj::ClassBuilder<puzel>& reg);

private:
    const sj::SpriteRef& cellLook() const;

    sj::ObjRef clone;
    int nrSprite = 0;
    std::string saveSprite;
};
