/*
 * Runs posted jobs on a few threads that share one queue. Post starts the threads with the first
 * job; each then loops in Work, taking the front job under the mutex and running it outside.
 * Shutdown is final: later posts are dropped and waiting threads leave.
 */
#include "platform/engine/WorkerPool.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

WorkerPool::WorkerPool(unsigned threads) : threadCount_(threads == 0 ? 1 : threads) {}

WorkerPool::~WorkerPool() {
    Shutdown();
}

void WorkerPool::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (threads_.empty()) {
        // Started on first use, so a world that never needs workers has none.
        for (unsigned i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Work(); });
    }
    jobs_.push_back(std::move(job));
    wake_.notify_one();
}

void WorkerPool::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    threads_.clear();
}

void WorkerPool::Work() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised under the same lock that removes the job, so WaitIdle cannot see an empty
            // queue while a taken job is still uncounted.
            ++running_;
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Worker job failed: ") + e.what());
        } catch (...) {
            Log::Exception("Worker job failed");
        }
        // Frees what the job captured before it stops counting as running, so once WaitIdle
        // returns true those captures are gone.
        job = nullptr;
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

bool WorkerPool::WaitIdle(std::chrono::steady_clock::duration timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return running_ == 0 && jobs_.empty(); });
}

}  // namespace engine
