// The sound a tappable object answers a tap with: the audio source is set on the object in the scene, so
// the object keeps its voice whatever it is called.
#pragma once
#include "platform/registry.h"

class TapSound : public sj::Component {
public:
    void start() override;
    void play();
    static void reflect(sj::ClassBuilder<TapSound>& reg);

    sj::ObjRef sound;   // an object with an audio source

private:
    bool playable() const;
};
