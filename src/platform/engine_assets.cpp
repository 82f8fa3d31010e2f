// The engine's side of the assets' life cycle: at the end of a frame that retired a template's copy (a
// board, its tiles) or replaced the scene, templates, textures and clips nothing alive uses are freed.
#include <algorithm>
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/renderer.h"

namespace sj {

void Engine::releaseUnusedAssets() {
    bool copyRetired = std::erase_if(templateClones_, [&](const auto& copy) { return !object(copy.second); }) > 0;
    if (!copyRetired && !std::exchange(sceneReplaced_, false)) return;
    sceneReplaced_ = false;
    templates_.release([&](const std::string& name) {
        return std::any_of(templateClones_.begin(), templateClones_.end(), [&](const auto& copy) { return copy.first == name; });
    });
    if (renderer_) renderer_->releaseUnused();
    audio_->releaseUnused(order_);
}

} // namespace sj
