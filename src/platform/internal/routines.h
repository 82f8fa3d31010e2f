// The running routines: each belongs to a component, wakes when its wait is over, and ends when it
// finishes or its component is deactivated or destroyed. An error inside one is logged and ends only it.
#pragma once
#include "platform/internal/engine_only.h"
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>
#include "platform/routine.h"

namespace sj {

class Component;

class Routines {
public:
    explicit Routines(const double& gameTime) : now_(gameTime) {}   // the engine's clock, read at each wait
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    void start(Component& owner, Routine r);              // runs it up to its first wait
    void start(Component& owner, std::string_view name);  // one of the owner's registered routines
    void stop(Component& owner);                          // every routine of the owner
    size_t count(const Component& owner) const;
    std::optional<double> nextWake() const;               // the game time the soonest waiting routine wakes at

private:
    friend class Engine;
    void resume();                                        // the frame: wakes every routine whose wait is over
    struct Entry {
        Component* owner;
        Routine::Handle handle;
        bool cancelled = false;   // stopped or finished; erased outside a resuming pass
    };
    void eraseEnded();
    void scheduleWake(Routine::Handle h) const { h.promise().wakeAt = now_ + h.promise().waitFor; }
    const double& now_;
    std::vector<Entry> entries_;
    bool resuming_ = false;
};

} // namespace sj
