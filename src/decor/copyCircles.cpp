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

void copyCircles::pickRandomShape() {
    shape = elementOf(shapes, engine().random().range(0, static_cast<int>(shapes.size()) - 1), "shapes");
}

void copyCircles::buildGrid() {
    const nlohmann::json* data = engine().templateData(shape.name);
    if (!data) return;
    sj::Vec3 stored{};
    if (auto p = data->find("position"); p != data->end() && p->is_array() && p->size() >= 2)
        stored = {(*p)[0].get<float>(), (*p)[1].get<float>(), 0};
    sj::Color topTint = elementOf(kolory, 0, "kolory");
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            clone = engine().cloneTemplate(shape.name, object().position(), object().rotation());
            if (!clone) return;
            clone->setPosition({i + stored.x, stored.y - j, 0});
            if (j % 2 == 0) clone->setPosition({i + stored.x + 0.5f, stored.y - j, 0});
            if (j == 0 && clone->sprite()) clone->sprite()->color = topTint;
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
