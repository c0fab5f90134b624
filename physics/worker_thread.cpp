// The helper thread: it sleeps on a counter and runs each posted job once.
#include "physics/worker_thread.h"

#include <chrono>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace physics {

WorkerThread::WorkerThread() : thread_([this] { loop(); }) {}

WorkerThread::~WorkerThread() {
    stop_.store(true);
    posted_.fetch_add(1);
    posted_.notify_one();
    thread_.join();
}

void WorkerThread::post(Job job, void* context) {
    job_ = job;
    context_ = context;
    // The release publishes job_ and context_ to the worker.
    posted_.fetch_add(1, std::memory_order_release);
    posted_.notify_one();
}

namespace {
// Jobs come once per iteration, a fraction of a millisecond apart while a
// run is going: waiting awake that long spares the wake-up of a sleeping
// thread, which can cost a tenth of the pass.
constexpr auto kAwake = std::chrono::microseconds(500);

void relax() {
#if defined(__x86_64__)
    _mm_pause();
#endif
}

// Spins until `counter` leaves `seen` or kAwake has passed; true if it left.
bool awaitAwake(const std::atomic<std::uint32_t>& counter, std::uint32_t seen) {
    const auto until = std::chrono::steady_clock::now() + kAwake;
    for (;;) {
        // The clock is read every few hundred pauses only, but the counter often.
        for (int k = 0; k < 256; ++k) {
            if (counter.load(std::memory_order_acquire) != seen) return true;
            relax();
        }
        if (std::chrono::steady_clock::now() >= until) return false;
    }
}
}  // namespace

void WorkerThread::wait() {
    const std::uint32_t target = posted_.load(std::memory_order_relaxed);
    // The caller has nothing else to do: it waits awake first, since the
    // worker's last share usually ends within microseconds, and a sleeping
    // thread can take tens of them to wake.
    std::uint32_t done = finished_.load(std::memory_order_acquire);
    if (done != target && awaitAwake(finished_, done))
        done = finished_.load(std::memory_order_acquire);
    while (done != target) {
        finished_.wait(done, std::memory_order_acquire);
        done = finished_.load(std::memory_order_acquire);
    }
}

void WorkerThread::loop() {
    std::uint32_t seen = 0;
    for (;;) {
        awaitAwake(posted_, seen);
        posted_.wait(seen, std::memory_order_acquire);
        seen = posted_.load(std::memory_order_acquire);
        if (stop_.load()) return;
        job_(context_);
        finished_.store(seen, std::memory_order_release);
        finished_.notify_one();
    }
}

}  // namespace physics
