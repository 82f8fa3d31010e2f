// A marker a scene may carry next to its banner start-up; it has no behaviour of its own
// and nothing depends on it.
#pragma once
#include "platform/registry.h"

class BannerMarker : public sj::Component {};
