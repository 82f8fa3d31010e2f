// A few helper threads kept for the image decoding batches: asleep (no wake-ups) between batches, so a batch
// costs no thread start-ups; run() shares one batch's work between them and the calling thread.
#pragma once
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
    // Runs `work(thread)` on the calling thread (0) and on every helper (1 to helpers()) and returns when
    // each call has returned. `work` shares the batch out itself (say, through an atomic counter).
    void run(const std::function<void(unsigned thread)>& work);

private:
    void serve(unsigned thread);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(unsigned)>* work_ = nullptr;
    unsigned long batch_ = 0;   // counts batches, so a helper runs each one once
    unsigned busy_ = 0;         // helpers still in this batch
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace sj
