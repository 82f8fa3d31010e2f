// The privacy panel's "do not show again" toggle: stores its state in the store when it changes.
// The toggle control sits on the same object; its starting state is whatever the scene gives it.
#pragma once
#include "platform/registry.h"

class PrivacyToggle : public sj::Component {
public:
    void changed();
    static void reflect(sj::ClassBuilder<PrivacyToggle>& reg);
};
