#pragma once

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Cancellation.h"

namespace engine {

namespace detail {

// Scheduling services the tasks need from the frame loop.
void PostResume(std::coroutine_handle<> handle, unsigned long generation);
void RunOnMain(std::function<void()> call, unsigned long generation);
unsigned long CurrentGeneration();
void TrackTaskFrame(std::coroutine_handle<> handle);
void UntrackTaskFrame(std::coroutine_handle<> handle);
void RunOnWorker(std::function<void()> work);
void AddDelayTimer(double seconds, std::function<void()> fire);

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// The shared result of one task. Completed once, from any thread; completion
// callbacks run on the completing thread.
template <typename T>
class TaskState {
public:
    bool IsCompleted() const {
        std::lock_guard lock(mutex_);
        return done_;
    }

    bool TryComplete(Stored<T> value) {
        return Finish([&] { value_.emplace(std::move(value)); });
    }
    bool TryFail(std::exception_ptr error) {
        return Finish([&] { error_ = std::move(error); });
    }

    // Runs the callback once the task has completed (at once when it has).
    void OnCompleted(std::function<void()> callback) {
        {
            std::lock_guard lock(mutex_);
            if (!done_) {
                callbacks_.push_back(std::move(callback));
                return;
            }
        }
        callback();
    }

    bool WaitFor(std::chrono::duration<double> timeout) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, timeout, [this] { return done_; });
    }

    std::exception_ptr error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

    // The value; rethrows the task's failure.
    Stored<T>& Value() {
        std::lock_guard lock(mutex_);
        if (error_) std::rethrow_exception(error_);
        if (!value_) throw std::logic_error("Task result read before the task completed");
        return *value_;
    }

private:
    template <typename F>
    bool Finish(F&& set) {
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (done_) return false;
            set();
            done_ = true;
            callbacks.swap(callbacks_);
        }
        cv_.notify_all();
        for (auto& callback : callbacks) callback();
        return true;
    }

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::optional<Stored<T>> value_;
    std::exception_ptr error_;
    std::vector<std::function<void()>> callbacks_;
};

template <typename T, typename Task>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    TaskPromiseBase() { TrackTaskFrame(std::coroutine_handle<typename Task::promise_type>::from_promise(Self())); }
    ~TaskPromiseBase() { UntrackTaskFrame(std::coroutine_handle<typename Task::promise_type>::from_promise(Self())); }

    typename Task::promise_type& Self() { return static_cast<typename Task::promise_type&>(*this); }

    Task get_return_object() { return Task(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->TryFail(std::current_exception()); }
};

}  // namespace detail

// Awaited work. A task starts running when it is created; code that awaits
// it with co_await resumes on the main thread, through the frame loop's
// queue, once it completes. A failure is stored and comes out of co_await
// (and of Result). A task that is never awaited still runs to its end.
//
// GCC 12 destroys a capturing lambda written directly inside a co_await
// expression twice: name the lambda (or the task) before awaiting it.
template <typename T = void>
class [[nodiscard]] Task;

template <typename T>
class TaskCompletionSource;

template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<Task<T>> : std::true_type {};

template <typename T>
class [[nodiscard]] Task {
public:
    struct promise_type;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsFaulted() const { return IsCompleted() && state_->error() != nullptr; }
    bool IsCanceled() const {
        if (!IsFaulted()) return false;
        try {
            std::rethrow_exception(state_->error());
        } catch (const OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    std::exception_ptr Error() const { return state_ ? state_->error() : nullptr; }

    // Blocks the calling thread until the task completes or the timeout ends.
    // Only for tasks completed by other threads (worker work); a task that needs
    // the frame loop cannot complete while the main thread waits here.
    bool Wait(std::chrono::duration<double> timeout) { return state_->WaitFor(timeout); }

    // The result of a completed task; rethrows its failure.
    decltype(auto) Result() const {
        if constexpr (std::is_void_v<T>) {
            state_->Value();
        } else {
            return static_cast<T&>(state_->Value());
        }
    }

    // Calls back on the main thread once the task has completed.
    void ContinueWith(std::function<void(Task<T>)> callback) const {
        // Held weakly: the state runs this while completing, so it is alive
        // then, and a task that never completes does not keep itself alive.
        std::weak_ptr<detail::TaskState<T>> weak = state_;
        unsigned long generation = detail::CurrentGeneration();
        state_->OnCompleted([weak, callback = std::move(callback), generation]() mutable {
            auto state = weak.lock();
            if (!state) return;
            detail::RunOnMain([state, callback = std::move(callback)] { callback(Task<T>(state)); }, generation);
        });
    }

    // A task for work(this task), run once this one has completed, on the
    // thread that completes it (at once, here, when it already has). A throw
    // from the work fails the new task; reading Result of a failed task
    // passes its failure on. Nothing goes through the main thread, so the
    // chain completes even while the main thread blocks on it.
    template <typename F>
    auto Then(F work) const -> Task<std::invoke_result_t<F, Task<T>>> {
        using R = std::invoke_result_t<F, Task<T>>;
        TaskCompletionSource<R> source;
        std::weak_ptr<detail::TaskState<T>> weak = state_;
        state_->OnCompleted([weak, source, work = std::move(work)]() mutable {
            auto state = weak.lock();
            if (!state) return;
            try {
                if constexpr (std::is_void_v<R>) {
                    work(Task<T>(state));
                    source.TrySetResult();
                } else {
                    source.TrySetResult(work(Task<T>(state)));
                }
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        });
        return source.GetTask();
    }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<detail::TaskState<T>> state;
            bool await_ready() const { return state->IsCompleted(); }
            void await_suspend(std::coroutine_handle<> h) {
                unsigned long generation = detail::CurrentGeneration();
                state->OnCompleted([h, generation] { detail::PostResume(h, generation); });
            }
            decltype(auto) await_resume() {
                if constexpr (std::is_void_v<T>) {
                    state->Value();
                } else if constexpr (std::is_copy_constructible_v<T>) {
                    // Every awaiter (and Result) sees the same value.
                    return static_cast<T>(static_cast<T&>(state->Value()));
                } else {
                    return std::move(static_cast<T&>(state->Value()));
                }
            }
        };
        return Awaiter{state_};
    }

    const std::shared_ptr<detail::TaskState<T>>& state() const { return state_; }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <typename T>
struct Task<T>::promise_type : detail::TaskPromiseBase<T, Task<T>> {
    template <typename V>
    void return_value(V&& value) {
        this->state->TryComplete(std::forward<V>(value));
    }
};

template <>
struct Task<void>::promise_type : detail::TaskPromiseBase<void, Task<void>> {
    void return_void() { this->state->TryComplete(std::monostate{}); }
};

// A task completed by hand: the way callback-style work hands its result
// to awaiting code.
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }
    template <typename... V>
    bool TrySetResult(V&&... value) {
        if constexpr (std::is_void_v<T>) {
            return state_->TryComplete(std::monostate{});
        } else {
            return state_->TryComplete(T(std::forward<V>(value)...));
        }
    }
    bool TrySetException(std::exception_ptr error) { return state_->TryFail(std::move(error)); }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

class Tasks {
public:
    // Completes after the given seconds of the (virtual) real-time clock, or
    // as cancelled once the token is.
    static Task<void> Delay(double seconds, CancellationToken token = {});

    // A task that has already failed with the error.
    template <typename T>
    static Task<T> FromException(std::exception_ptr error) {
        TaskCompletionSource<T> source;
        source.TrySetException(std::move(error));
        return source.GetTask();
    }

    // Runs blocking work on the worker pool. A token cancelled before the
    // work starts cancels the task without running it.
    template <typename F>
    static auto Run(F work, CancellationToken token = {}) -> Task<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        TaskCompletionSource<R> source;
        detail::RunOnWorker([source, work = std::move(work), token]() mutable {
            if (token.IsCancellationRequested()) {
                source.TrySetCanceled();
                return;
            }
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    source.TrySetResult();
                } else {
                    source.TrySetResult(work());
                }
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        });
        return source.GetTask();
    }

    // Completes once every task has; fails with the first failure in list order.
    template <typename T>
    static Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
        for (auto& task : tasks) {
            try {
                co_await task;
            } catch (...) {
                // Reported below, in list order, once all have ended.
            }
        }
        std::vector<T> results;
        results.reserve(tasks.size());
        for (auto& task : tasks) results.push_back(task.Result());
        co_return results;
    }
    static Task<void> WhenAll(std::vector<Task<void>> tasks);

    // Completes with the index of the first task to complete (failed ones too).
    template <typename T>
    static Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks) {
        TaskCompletionSource<std::size_t> source;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            tasks[i].state()->OnCompleted([source, i]() mutable { source.TrySetResult(i); });
        }
        return source.GetTask();
    }
};

}  // namespace engine
