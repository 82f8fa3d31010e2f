// Keeps the device's screen from going to sleep while a child plays: placed in the scenes that need it;
// the setting holds for the rest of the run.
#pragma once
#include "platform/registry.h"

class KeepAwake : public sj::Component {
public:
    void awake() override;
};
