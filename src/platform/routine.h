// Deferred routines: C++ coroutines that wait seconds of game time and go on. A routine runs at once up to
// its first wait, then belongs to its component's object and ends when that object is deactivated or destroyed.
#pragma once
#include <exception>
#include <utility>
#include "platform/compat.h"

namespace sj {

class Routine {
public:
    struct promise_type {
        double waitFor = 0;   // seconds of the wait it stopped at, set by the wait
        double wakeAt = 0;    // game time the wait ends, set by the routines that run it
        std::exception_ptr error;
        Routine get_return_object() { return Routine{co::coroutine_handle<promise_type>::from_promise(*this)}; }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    ~Routine() { reset(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// `co_await WaitSeconds{s}` suspends the routine until s seconds of game time have passed. The wait only says
// how long; the routines that run it know the game's clock and turn that into a wake time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFor = seconds; }
    void await_resume() const noexcept {}
};

} // namespace sj
