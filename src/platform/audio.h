// Sound: audio sources play clips on SDL2_mixer channels; the one source marked as a stream plays as the
// music stream. Without a sound device every call still counts, so the game runs the same silently.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/asset_cache.h"

namespace sj {

class SceneObject;

class Audio {
public:
    // `deviceLater`: the sound device stays shut until openHeldDevice (a browser takes long to start its audio,
    // and hears nothing before the player's first tap anyway).
    explicit Audio(const std::string& dataDir, bool deviceLater = false);
    ~Audio();
    void play(SceneObject& source);            // from the start
    void stop(SceneObject& source);
    void setMute(SceneObject& source, bool mute);
    void setVolume(SceneObject& source, float volume);   // 0 to 1, heard at once
    void setClip(SceneObject& source, const std::string& clip);
    void forget(SceneObject& source);          // the object is being removed
    void pauseAll(bool paused);                // every channel and the music, while the game is out of sight
    bool paused() const { return paused_; }
    void suspendWhenSilent();                  // closes the device after a few seconds with nothing playing
    std::optional<double> secondsToSuspend() const;   // real seconds until that, if the device is open
    void releaseUnused(const std::vector<SceneObject*>& live);   // frees clips no live source names
    std::vector<std::string> loadedClips() const { return clips_.keys(); }
    // The device held back at the start opens, and the music asked for meanwhile (its source's id, kept below)
    // starts; effects asked for meanwhile are not heard.
    uint32_t heldMusic() const { return heldMusic_; }
    void openHeldDevice(SceneObject* music);

private:
    struct Clip;
    Clip* clip(const std::string& name, bool stream);
    void applyVolume(SceneObject& source);
    void openDevice();
    void start(SceneObject& source);
    static constexpr uint64_t suspendAfterMs = 5000;
    std::string dataDir_;
    bool open_ = false;
    bool paused_ = false;
    bool suspended_ = false;
    bool held_ = false;               // the device waits for openHeldDevice
    uint32_t heldMusic_ = 0;          // the source whose music was asked for while it waits
    uint64_t lastHeardMs_ = 0;
    uint32_t mutedStreamOwner_ = 0;   // the source whose muted music a suspension stopped
    uint32_t streamOwner_ = 0;
    AssetCache<std::string, std::unique_ptr<Clip>> clips_;   // keyed "stream:NAME" for music streams
};

} // namespace sj
