// A few helper threads kept for the image decoding batches: asleep (no wake-ups) between batches, so a batch
// costs no thread start-ups; a batch's work is shared between them and, once it finishes it, the calling thread.
#pragma once
#include "platform/internal/engine_only.h"
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sj {

class WorkerPool {
public:
    explicit WorkerPool(unsigned helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned helpers() const { return static_cast<unsigned>(threads_.size()); }
    // A batch: `work(thread)` runs on each helper (1 to helpers()) that wakes while the batch is open and, in
    // finish(), on the calling thread (0). `work` shares the batch out itself (say, through an atomic counter)
    // and returns when nothing is left to take, so a helper the system is slow to wake is not waited for.
    // start() returns at once, and the caller goes on with its own work while the helpers begin; finish()
    // returns when every call that began has returned. A start() finishes the batch before it first.
    void start(std::function<void(unsigned thread)> work);
    void finish();

private:
    void serve(unsigned thread);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void(unsigned)> work_;   // the batch's work, run by whoever joins while it is open
    bool open_ = false;
    unsigned long batch_ = 0;   // counts batches, so a helper joins each one at most once
    unsigned inside_ = 0;       // helpers running the batch's work now
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace sj
