// The engine's side of the assets' life cycle: at the end of a frame that retired a template's copy (a
// board, its tiles) or replaced the scene, templates, textures and clips nothing alive uses are freed.
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/internal/renderer.h"
#include "platform/world.h"

namespace sj {

void Engine::releaseUnusedAssets() {
    if (!world_->releaseRetiredTemplates()) return;
    if (renderer_) renderer_->releaseUnused();
    audio_->releaseUnused(world_->objects());
}

} // namespace sj
