// Options: the switches show their stored state at start, and each change is stored when it is made.
#include "shell/OptionsScreen.h"
#include "common/CalmMotion.h"
#include "common/names.h"
#include "platform/audio.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/store.h"

// Shows the stored settings on the screen's marks and toggles, then stores each change as the
// player makes it. Music and sounds are kept as "off" keys, so with nothing stored both start on;
// the automatic, easy-touch and one-switch toggles are kept as "on" keys and start off. The two
// mark switches flip flags loaded here, while the toggle handlers read the state from the control
// itself. This method must run before switchMusic() and swapTune(), because it finds the music
// object they both use.
void OptionsScreen::start() {
    music_ = find(objects::music);
    musicOn_ = !prefs().has(keys::musicOff);
    showSwitch(musicOffMark, musicOnMark, musicOn_);
    soundsOn_ = !prefs().has(keys::soundsOff);
    showSwitch(soundsOffMark, soundsOnMark, soundsOn_);
    engine().controls().setToggle(*automaticToggle, prefs().has(keys::automatic));
    if (easyTouchToggle) engine().controls().setToggle(*easyTouchToggle, prefs().has(keys::easyTouch));
    if (switchPlayToggle) engine().controls().setToggle(*switchPlayToggle, prefs().has(keys::switchPlay));
    if (calmMotionToggle) engine().controls().setToggle(*calmMotionToggle, CalmMotion::wanted(engine()));
}

void OptionsScreen::switchMusic() {
    musicOn_ = !musicOn_;
    showSwitch(musicOffMark, musicOnMark, musicOn_);
    // Mute is the opposite of on: switching off makes musicOn_ false and passes true. The running
    // music changes at once, apart from the stored key.
    engine().audio().setMute(*music_, !musicOn_);
    if (musicOn_) prefs().deleteKey(keys::musicOff);
    else prefs().setInt(keys::musicOff, 1);
}

// Unlike switchMusic(), this makes no audio call: only the mark and the stored key change here.
void OptionsScreen::switchSounds() {
    soundsOn_ = !soundsOn_;
    showSwitch(soundsOffMark, soundsOnMark, soundsOn_);
    if (soundsOn_) prefs().deleteKey(keys::soundsOff);
    else prefs().setInt(keys::soundsOff, 1);
}

void OptionsScreen::swapTune() {
    // Any clip other than firstTune leads to firstTune, so a source that starts with neither tune
    // still lands on a known one. The choice is not stored.
    const std::string& next = music_->audioOrThrow().clip == firstTune ? secondTune : firstTune;
    engine().audio().setClip(*music_, next);
    engine().audio().play(*music_);
}

void OptionsScreen::automaticChanged() { storeSwitch(keys::automatic, automaticToggle); }
void OptionsScreen::easyTouchChanged() { storeSwitch(keys::easyTouch, easyTouchToggle); }
void OptionsScreen::switchPlayChanged() { storeSwitch(keys::switchPlay, switchPlayToggle); }

// Calm on is stored as chosen; off is stored too, so that it holds where the system asks for calm.
void OptionsScreen::calmMotionChanged() {
    bool calm = calmMotionToggle->controlOrThrow().isOn;
    // Each branch writes one key and deletes the other, so the two never stay stored together.
    // Turning calm off, for example, leaves only livelyMotion.
    if (calm) { prefs().setInt(keys::calmMotion, 1); prefs().deleteKey(keys::livelyMotion); }
    else { prefs().deleteKey(keys::calmMotion); prefs().setInt(keys::livelyMotion, 1); }
    engine().setCalmMotion(calm);
}

// The crossed-out mark while off; the tick, where the scene has one, while on.
void OptionsScreen::showSwitch(const sj::ObjRef& offMark, const sj::ObjRef& onMark, bool on) {
    // The off mark is required, as it is used without a check; only the on mark may be left unset.
    offMark->setActive(!on);
    if (onMark) onMark->setActive(on);
}

// A switch is stored by the presence of its key: on writes it, off deletes it.
void OptionsScreen::storeSwitch(std::string_view key, const sj::ObjRef& toggle) {
    // Only the key's presence counts, since start() asks has() and not the value. Storing 0 for
    // off would therefore read back as on.
    if (toggle->controlOrThrow().isOn) prefs().setInt(key, 1);
    else prefs().deleteKey(key);
}

void OptionsScreen::reflect(sj::ClassBuilder<OptionsScreen>& reg) {
    reg.field("musicOffMark", &OptionsScreen::musicOffMark).field("soundsOffMark", &OptionsScreen::soundsOffMark)
        .field("musicOnMark", &OptionsScreen::musicOnMark).field("soundsOnMark", &OptionsScreen::soundsOnMark)
        .field("automaticToggle", &OptionsScreen::automaticToggle).field("easyTouchToggle", &OptionsScreen::easyTouchToggle)
        .field("switchPlayToggle", &OptionsScreen::switchPlayToggle).field("calmMotionToggle", &OptionsScreen::calmMotionToggle).field("firstTune", &OptionsScreen::firstTune)
        .field("secondTune", &OptionsScreen::secondTune);
    reg.handler("switchMusic", &OptionsScreen::switchMusic).handler("switchSounds", &OptionsScreen::switchSounds)
        .handler("swapTune", &OptionsScreen::swapTune).handler("automaticChanged", &OptionsScreen::automaticChanged)
        .handler("easyTouchChanged", &OptionsScreen::easyTouchChanged)
        .handler("switchPlayChanged", &OptionsScreen::switchPlayChanged).handler("calmMotionChanged", &OptionsScreen::calmMotionChanged);
}

SJ_REGISTER(OptionsScreen)
