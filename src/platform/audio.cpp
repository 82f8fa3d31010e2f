// SDL2_mixer behind the audio sources. Clips load on first play and go when no live source names them; a
// missing clip logs once and plays as silence. Muting sets the volume of the source's live channel, so it takes effect at once.
#include "platform/audio.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include "platform/object.h"
#include <algorithm>
#include <set>
#include <utility>
#include "platform/engine.h"
#include "platform/log.h"

namespace sj {

struct Audio::Clip {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    ~Clip() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
    }
};

Audio::Audio(const std::string& dataDir, bool deviceLater) : dataDir_(dataDir) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) { logLine(std::string("No sound device: ") + SDL_GetError()); return; }
    Mix_Init(MIX_INIT_OGG);
    held_ = deviceLater;
    if (!held_) openDevice();
}

void Audio::openHeldDevice(SceneObject* music) {
    if (!held_) return;
    held_ = false;
    heldMusic_ = 0;
    openDevice();
    if (music && music->audio() && music->audio()->stream) start(*music);
    if (open_ && paused_) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void Audio::openDevice() {
    open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!open_) { logLine(std::string("No sound device: ") + Mix_GetError()); return; }
    Mix_AllocateChannels(24);
    lastHeardMs_ = SDL_GetTicks64();
}

// Something can be heard: a channel or the music playing at a volume above zero (switched-off music
// plays on muted, so that switching it on again is instant).
static bool audible() {
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_Volume(ch, -1) > 0) return true;
    return Mix_PlayingMusic() && Mix_VolumeMusic(-1) > 0;
}

// The device's thread wakes for every buffer even when it only plays silence, so a window that has been
// quiet for a while closes it; the next sound opens it again (its clips load again then), and muted
// music that was playing starts again when it is unmuted.
void Audio::suspendWhenSilent() {
    if (!open_) return;
    if (audible()) { lastHeardMs_ = SDL_GetTicks64(); return; }
    if (SDL_GetTicks64() - lastHeardMs_ < suspendAfterMs) return;
    mutedStreamOwner_ = Mix_PlayingMusic() ? streamOwner_ : 0;
    clips_.release([](const std::string&) { return false; });
    Mix_CloseAudio();
    open_ = false;
    suspended_ = true;
    streamOwner_ = 0;
}

std::optional<double> Audio::secondsToSuspend() const {
    if (!open_) return std::nullopt;
    uint64_t quietFor = SDL_GetTicks64() - lastHeardMs_;
    return quietFor >= suspendAfterMs ? 0.0 : double(suspendAfterMs - quietFor) / 1000;
}

Audio::~Audio() {
    clips_.release([](const std::string&) { return false; });
    if (open_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

static std::string clipKey(const std::string& name, bool stream) { return (stream ? "stream:" : "") + name; }

Audio::Clip* Audio::clip(const std::string& name, bool stream) {
    if (!open_ || name.empty()) return nullptr;
    std::unique_ptr<Clip>* c = clips_.get(clipKey(name, stream), [&]() -> std::optional<std::unique_ptr<Clip>> {
        auto loaded = std::make_unique<Clip>();
        std::string file = dataDir_ + "/" + name + ".ogg";
        if (stream) loaded->music = Mix_LoadMUS(file.c_str());
        else loaded->chunk = Mix_LoadWAV(file.c_str());
        if (loaded->chunk || loaded->music) return loaded;
        logLine("Missing sound \"" + name + "\" (" + file + ")");
        return std::nullopt;
    });
    return c ? c->get() : nullptr;
}

void Audio::releaseUnused(const std::vector<SceneObject*>& live) {
    std::set<std::string, std::less<>> named;
    for (SceneObject* o : live)
        if (const AudioSource* a = o->audio()) named.insert(clipKey(a->clip, a->stream));
    clips_.release([&](const std::string& key) { return named.contains(key); });
}

void Audio::applyVolume(SceneObject& obj) {
    AudioSource& a = *obj.audio();
    int volume = a.mute ? 0 : static_cast<int>(a.volume * MIX_MAX_VOLUME);
    if (a.stream && streamOwner_ == obj.id()) Mix_VolumeMusic(volume);
    else if (!a.stream && a.channel >= 0) Mix_Volume(a.channel, volume);
}

// One line per clip that starts, named without its folder, so a scripted run can tell which sounds a moment
// plays; written with or without a sound device and whether or not the source is muted.
static void logStart(const std::string& clip) {
    if (clip.empty()) return;
    logLine("sound " + clip.substr(clip.find_last_of('/') + 1));
}

void Audio::play(SceneObject& obj) {
    AudioSource* a = obj.audio();
    if (!a) throw NullReference("no audio source on " + obj.name());
    ++a->playCount;
    logStart(a->clip);
    if (held_) {
        if (a->stream) heldMusic_ = obj.id();
        return;
    }
    if (suspended_ && !open_) { suspended_ = false; openDevice(); }
    start(obj);
}

void Audio::start(SceneObject& obj) {
    AudioSource* a = obj.audio();
    Clip* c = clip(a->clip, a->stream);
    if (!c) return;
    if (a->stream && c->music) {
        streamOwner_ = obj.id();
        Mix_PlayMusic(c->music, a->loop ? -1 : 0);
    } else if (c->chunk) {
        if (a->channel >= 0 && Mix_GetChunk(a->channel) == c->chunk) Mix_HaltChannel(a->channel);
        a->channel = Mix_PlayChannel(-1, c->chunk, a->loop ? -1 : 0);
    }
    applyVolume(obj);
}

void Audio::stop(SceneObject& obj) {
    AudioSource* a = obj.audio();
    if (a && heldMusic_ == obj.id()) heldMusic_ = 0;
    if (!a || !open_) return;
    if (a->stream && streamOwner_ == obj.id()) { Mix_HaltMusic(); streamOwner_ = 0; }
    else if (a->channel >= 0) { Mix_HaltChannel(a->channel); a->channel = -1; }
}

void Audio::setMute(SceneObject& obj, bool mute) {
    AudioSource* a = obj.audio();
    if (!a) throw NullReference("no audio source on " + obj.name());
    a->mute = mute;
    if (!mute && suspended_ && obj.id() == std::exchange(mutedStreamOwner_, 0)) play(obj);
    else if (open_) applyVolume(obj);
}

void Audio::setVolume(SceneObject& obj, float volume) {
    AudioSource* a = obj.audio();
    if (!a) throw NullReference("no audio source on " + obj.name());
    a->volume = std::clamp(volume, 0.0f, 1.0f);
    if (open_) applyVolume(obj);
}

void Audio::setClip(SceneObject& obj, const std::string& name) {
    AudioSource* a = obj.audio();
    if (!a) throw NullReference("no audio source on " + obj.name());
    a->clip = name;
}

void Audio::forget(SceneObject& obj) { if (obj.audio()) stop(obj); }

void Audio::pauseAll(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

} // namespace sj
