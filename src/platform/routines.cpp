// The routines' bookkeeping. A routine stopped while routines are being resumed (one deactivated an object)
// is only marked; entries are erased once the resuming pass is over, so the pass's positions stay valid.
#include "platform/internal/routines.h"
#include <algorithm>
#include <exception>
#include <string>
#include "platform/component.h"
#include "platform/internal/guarded.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace sj {

// Destroying a suspended frame runs the destructors of its locals, so anything a routine still
// holds is released here.
Routines::~Routines() {
    for (Entry& r : entries_) if (r.handle) r.handle.destroy();
}

// Takes the handle out of r, so from here this function either destroys the frame or hands it to
// entries_. The routine has already run to its first wait, or to its end, by the time it arrives.
void Routines::start(Component& owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    // An exception thrown before the first wait is stored in the promise, since the coroutine
    // machinery catches it. It is rethrown here only to reach its message.
    if (h.promise().error) {
        try { std::rethrow_exception(h.promise().error); }
        catch (const std::exception& e) { logLine(std::string("Error in routine of ") + owner.typeName() + ": " + e.what()); }
    }
    // A routine that never waited, or that threw, is done and is never listed; resuming a finished
    // coroutine would be undefined behaviour.
    if (h.done()) { h.destroy(); return; }
    scheduleWake(h);
    entries_.push_back({&owner, h});
}

void Routines::start(Component& owner, std::string_view name) {
    const ComponentClass* cls = owner.class_;
    // Without a class there is no map to search, so the iterator is only a placeholder. The test
    // of cls must come first, before it is compared.
    auto it = cls ? cls->routines.find(name) : decltype(cls->routines.end()){};
    if (!cls || it == cls->routines.end()) {
        logLine("No routine \"" + std::string(name) + "\" on " + owner.typeName());
        return;
    }
    Routine r;
    guarded(owner, "routine start", [&] { r = it->second(owner); });
    start(owner, std::move(r));
}

void Routines::stop(Component& owner) {
    for (Entry& r : entries_) if (r.owner == &owner) r.cancelled = true;
    if (!resuming_) eraseEnded();
}

size_t Routines::count(const Component& owner) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const Entry& r) { return r.owner == &owner && !r.cancelled; });
}

void Routines::resume() {
    resuming_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The small tolerance lets a wake time that rounding put just above now_ count as reached.
        if (entries_[i].cancelled || entries_[i].handle.promise().wakeAt > now_ + 1e-9) continue;
        // Handle and owner are copied out because the resumed code may start routines, and
        // push_back can then move the entries. For the same reason the loop goes by index and
        // reads the size anew.
        Routine::Handle h = entries_[i].handle;
        Component* owner = entries_[i].owner;
        h.resume();
        if (h.promise().error) {
            try { std::rethrow_exception(std::exchange(h.promise().error, nullptr)); }
            catch (const NullReference& e) { logLine(std::string("NullReferenceException: ") + e.what() + " (routine of " + owner->typeName() + ")"); }
            catch (const std::exception& e) { logLine(std::string("Error in routine of ") + owner->typeName() + ": " + e.what()); }
        }
        if (h.done()) entries_[i].cancelled = true;
        else scheduleWake(h);
    }
    resuming_ = false;
    eraseEnded();
}

void Routines::eraseEnded() {
    std::erase_if(entries_, [](Entry& r) {
        if (!r.cancelled) return false;
        r.handle.destroy();
        return true;
    });
}

std::optional<double> Routines::nextWake() const {
    std::optional<double> soonest;
    for (const Entry& r : entries_)
        if (!r.cancelled && (!soonest || r.handle.promise().wakeAt < *soonest)) soonest = r.handle.promise().wakeAt;
    return soonest;
}

} // namespace sj
