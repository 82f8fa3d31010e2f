// Sound: audio sources play clips on SDL2_mixer channels; the one source marked as a stream plays as the
// music stream. Without a sound device every call still counts, so the game runs the same silently.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace sj {

class SceneObject;

class Audio {
public:
    explicit Audio(const std::string& dataDir);
    ~Audio();
    void play(SceneObject& source);            // from the start
    void stop(SceneObject& source);
    void setMute(SceneObject& source, bool mute);
    void setClip(SceneObject& source, const std::string& clip);
    void forget(SceneObject& source);          // the object is being removed
    void pauseAll(bool paused);                // every channel and the music, while the game is out of sight
    bool paused() const { return paused_; }

private:
    struct Clip;
    Clip* clip(const std::string& name, bool stream);
    void applyVolume(SceneObject& source);
    std::string dataDir_;
    bool open_ = false;
    bool paused_ = false;
    uint32_t streamOwner_ = 0;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
};

} // namespace sj
