// The tiled background: 128 copies of one small tile template in 16 columns and 8 rows, every other row
// shifted half a step, the top row tinted; renewed with a random tile on every picture change.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "puzzle/instanceRef.h"

class copyCircles : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static copyCircles& inst() { return instanceOf<copyCircles>(instance, "copyCircles"); }
    static constexpr int columns = 16, rows = 8;

    void awake() override;
    void changeShape();
    static void reflect(sj::ClassBuilder<copyCircles>& reg);

    sj::ObjRef circleShape;
    sj::TemplateRef circles;
    std::vector<sj::TemplateRef> shapes;
    std::vector<sj::Color> kolory;

private:
    void pickRandomShape();
    void buildGrid();
    sj::TemplateRef shape;
    sj::ObjRef clone;
};
