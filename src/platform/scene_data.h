// Reading and writing the engine parts of an object (transform, sprite, collider, body, audio, camera,
// control) in the scene-file format; cloning a live object writes it out and reads it back.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include "platform/object.h"

namespace sj {

using RefReader = std::function<ObjRef(const nlohmann::json&)>;
using RefWriter = std::function<nlohmann::json(ObjRef)>;

void readParts(SceneObject& obj, const nlohmann::json& desc);
void readBindings(SceneObject& obj, const nlohmann::json& desc, const RefReader& refs);
nlohmann::json writeParts(SceneObject& obj, const RefWriter& refs);

Vec3 readVec3(const nlohmann::json& j, Vec3 fallback);

} // namespace sj
