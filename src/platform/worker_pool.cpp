// The helper threads: each waits for a new batch number, joins the batch if it is still open, runs its work
// with its own thread number and reports back; the destructor finishes a started batch, then wakes them to
// leave and joins them.
#include "platform/internal/worker_pool.h"

namespace sj {

WorkerPool::WorkerPool(unsigned helpers) {
    for (unsigned t = 1; t <= helpers; ++t) threads_.emplace_back(&WorkerPool::serve, this, t);
}

WorkerPool::~WorkerPool() {
    finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::start(std::function<void(unsigned)> work) {
    finish();
    {
        std::lock_guard lock(mutex_);
        work_ = std::move(work);
        open_ = true;
        ++batch_;
    }
    wake_.notify_all();
}

void WorkerPool::finish() {
    if (!open_) return;
    work_(0);
    std::unique_lock lock(mutex_);
    open_ = false;   // a helper waking from now on finds the batch closed
    done_.wait(lock, [&] { return inside_ == 0; });
    work_ = nullptr;
}

void WorkerPool::serve(unsigned thread) {
    unsigned long seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
        if (stopping_) return;
        seen = batch_;
        if (!open_) continue;
        ++inside_;
        lock.unlock();
        work_(thread);   // not changed while a helper is inside: finish() waits for it first
        lock.lock();
        if (--inside_ == 0) done_.notify_one();
    }
}

} // namespace sj
