// One persistent helper thread that runs a share of a pass while the calling
// thread runs the rest; created once, so an iteration starts no threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace physics {

class WorkerThread {
  public:
    using Job = void (*)(void* context);

    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Starts `job(context)` on the worker and returns at once.
    void post(Job job, void* context);
    /// Returns when the job posted last has finished.
    void wait();

  private:
    void loop();

    Job job_ = nullptr;
    void* context_ = nullptr;
    std::atomic<std::uint32_t> posted_{0};
    std::atomic<std::uint32_t> finished_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace physics
