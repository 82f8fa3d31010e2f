// A test component that records every moment the engine calls on it, so tests can check the order.
#pragma once
#include <string>
#include <vector>
#include "platform/registry.h"

namespace sj::test {

// Appends one line per engine call, the moment and then the object's name, to a static list shared
// by the probes, so the order across several objects can be read from one place. Nothing in the
// class empties that list, so entries stay until a test clears them.
class probe : public Component {
public:
    static std::vector<std::string>& events();
    static bool recordFrames;          // also record every-frame and physics steps
    std::string label;
    ObjRef partner;
    // lastArg starts at -1 so that pingN(0) can be told from no call.
    int pings = 0, lastArg = -1, ticks = 0;

    void awake() override { events().push_back("create " + object().name()); }
    void onEnable() override { events().push_back("enable " + object().name()); }
    void onDisable() override { events().push_back("disable " + object().name()); }
    void start() override { events().push_back("start " + object().name()); }
    void update() override { if (recordFrames) events().push_back("update " + object().name()); }
    void fixedUpdate() override { if (recordFrames) events().push_back("physics " + object().name()); }
    void onTriggerEnter(Collider& c) override { events().push_back("enter " + object().name() + " " + c.object().name()); }
    void onTriggerExit(Collider& c) override { events().push_back("leave " + object().name() + " " + c.object().name()); }
    void onDestroy() override { events().push_back("destroy " + object().name()); }
    void ping() { ++pings; }
    void pingN(int n) { lastArg = n; }
    // Starts by the name given in reflect; startNullRoutine instead passes the routine object, as
    // touchPartnerLater has no registered name.
    void startTicking() { startRoutine("tick"); }
    void startNullRoutine() { startRoutine(touchPartnerLater()); }
    static void reflect(ClassBuilder<probe>& reg);

private:
    Routine tick();
    Routine touchPartnerLater();
};

} // namespace sj::test
