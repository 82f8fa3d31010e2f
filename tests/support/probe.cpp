// The recording test component and its registration.
#include "support/probe.h"

namespace sj::test {

// Holds the probes' one shared event list, two timed routines that count in ticks, and the names
// under which fields, handlers and a routine are registered.
std::vector<std::string>& probe::events() { static std::vector<std::string> e; return e; }
bool probe::recordFrames = false;

Routine probe::tick() {
    for (;;) {
        co_await waitSeconds(0.5);
        ++ticks;
    }
}

// The partner is looked at only after the wait, and ticks rises only once setName has returned.
Routine probe::touchPartnerLater() {
    co_await waitSeconds(0.1);
    partner->setName("touched");
    ++ticks;
}

void probe::reflect(ClassBuilder<probe>& reg) {
    reg.field("label", &probe::label).field("partner", &probe::partner).field("pings", &probe::pings);
    reg.handler("ping", &probe::ping).handler("pingN", &probe::pingN).routine("tick", &probe::tick);
}

} // namespace sj::test

using sj::test::probe;
SJ_REGISTER(probe)
