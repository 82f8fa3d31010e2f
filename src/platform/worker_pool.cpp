// The helper threads: each waits for a new batch number, runs the batch's work with its own thread number,
// and tells the caller when the last one is done; the destructor wakes them to leave and joins them.
#include "platform/worker_pool.h"

namespace sj {

WorkerPool::WorkerPool(unsigned helpers) {
    for (unsigned t = 1; t <= helpers; ++t) threads_.emplace_back(&WorkerPool::serve, this, t);
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::run(const std::function<void(unsigned)>& work) {
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        busy_ = helpers();
        ++batch_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    work_ = nullptr;
}

void WorkerPool::serve(unsigned thread) {
    unsigned long seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
        if (stopping_) return;
        seen = batch_;
        const std::function<void(unsigned)>& work = *work_;
        lock.unlock();
        work(thread);
        lock.lock();
        if (--busy_ == 0) done_.notify_one();
    }
}

} // namespace sj
