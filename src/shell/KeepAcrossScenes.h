// Keeps the music object alive across scene loads and the only one of its kind: a copy that a later
// scene brings along removes itself at once, so the tune that is playing goes on uninterrupted.
#pragma once
#include "platform/registry.h"

class KeepAcrossScenes : public sj::Component {
public:
    void awake() override;
};
