// The music switch applied by the music object itself when it first appears: silent while the player
// has switched music off, audible otherwise.
#pragma once
#include "platform/registry.h"

class MusicSwitch : public sj::Component {
public:
    void start() override;
};
