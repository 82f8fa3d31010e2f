// The privacy panel's start decision: shown on the first start of a run while the player has not
// asked to stop seeing it, hidden at once otherwise.
#pragma once
#include "platform/registry.h"

class PrivacyPolicyManager : public sj::Component {
public:
    static constexpr const char* hideKey = "PrivasyShow";
    void start() override;
};
