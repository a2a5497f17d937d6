#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed set of threads for blocking work. Jobs run in the order queued.
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> job);

    // Lets running jobs finish, drops queued ones and joins the threads.
    void Shutdown();

    // Blocks until no job is queued or running, or the timeout ends; true
    // when the pool went idle.
    bool WaitIdle(std::chrono::steady_clock::duration timeout);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    unsigned running_ = 0;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    unsigned threadCount_;
    bool stopping_ = false;
};

}  // namespace engine
