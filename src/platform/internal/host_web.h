// The browser host: hands one frame at a time to the browser's animation clock, keeps the canvas at the
// window's size, saves the store's folder to IndexedDB after each write, and answers the page's queries.
#pragma once
#include "platform/internal/engine_only.h"

namespace sj {

class Engine;
class PrefStore;

// Starts the browser's frame loop and does not return to the caller (the browser owns the loop).
void runWebHost(Engine& engine);

// From now on every save of the store copies its folder to IndexedDB; once the frame loop runs, the game's
// frames wait until the copy is stored.
void keepStoreInBrowser(PrefStore& store);

// The browser asks for reduced motion (the player's prefers-reduced-motion setting).
bool browserAsksCalmMotion();

} // namespace sj
