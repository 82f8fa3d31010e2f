// What keys and a gamepad can reach on a screen: the buttons and toggles a child could tap right now, top
// row first, each row left to right.
#pragma once
#include <vector>

namespace sj { class Engine; class SceneObject; }

// A control is reachable when it is shown, takes presses and no other control covers its centre, so an open
// panel's controls are the only ones reachable while it is open.
std::vector<sj::SceneObject*> reachableControls(sj::Engine& engine);
