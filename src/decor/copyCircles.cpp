// Pattern build: columns outer, rows inner; each tile starts at the pattern object's place and is then
// put on the grid, tinted in the top row and moved under circleShape keeping its world position.
#include "decor/copyCircles.h"
#include "platform/engine.h"

void copyCircles::awake() {
    engine().setScreenNeverSleep();
    instance = &object();
    if (activeSceneName() != "gra") shape = circles;
    else pickRandomShape();
    buildGrid();
}

void copyCircles::changeShape() {
    std::vector<sj::SceneObject*> tiles = circleShape->children();
    for (sj::SceneObject* tile : tiles) destroy(*tile);
    pickRandomShape();
    buildGrid();
}

// A random tile of `shapes`; a scene without any keeps the plain circles.
void copyCircles::pickRandomShape() {
    if (shapes.empty()) {
        log("copyCircles has no shapes: using the circles");
        shape = circles;
        return;
    }
    shape = shapes[static_cast<size_t>(engine().random().range(0, static_cast<int>(shapes.size()) - 1))];
}

void copyCircles::buildGrid() {
    const nlohmann::json* data = engine().templateData(shape.name);
    if (!data) return;
    sj::Vec3 stored{};
    if (auto p = data->find("position"); p != data->end() && p->is_array() && p->size() >= 2)
        stored = {(*p)[0].get<float>(), (*p)[1].get<float>(), 0};
    if (kolory.empty()) log("copyCircles has no colours: the top row stays untinted");
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            clone = engine().cloneTemplate(shape.name, object().position(), object().rotation());
            if (!clone) return;
            clone->setPosition({i + stored.x, stored.y - j, 0});
            if (j % 2 == 0) clone->setPosition({i + stored.x + 0.5f, stored.y - j, 0});
            if (j == 0 && clone->sprite() && !kolory.empty()) clone->sprite()->color = kolory[0];
            clone->setParent(&*circleShape, true);
        }
    }
}

void copyCircles::reflect(sj::ClassBuilder<copyCircles>& reg) {
    reg.field("circleShape", &copyCircles::circleShape)
        .field("circles", &copyCircles::circles)
        .field("shapes", &copyCircles::shapes)
        .field("kolory", &copyCircles::kolory);
}

SJ_REGISTER(copyCircles)
