#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Task.h"

namespace engine {

class Component;

namespace detail {
// Routine frames come from size-class pools, so frames of routines started
// together sit together in memory and the per-frame walk stays cache friendly.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : unsigned char { NextFrame, Seconds, RealSeconds, Until, EndOfFrame, FixedStep };
    Kind kind = Kind::NextFrame;
    long frame = 0;  // the frame in which the wait began
    double due = 0;  // Seconds, RealSeconds: the clock value to reach
};

// The scheduler's record of one started routine: the chain of nested
// routines it runs, innermost last.
// One cache line, so the per-frame walk over many routines reads one line
// per routine besides its frame.
class alignas(64) RoutineState {
public:
    unsigned long id = 0;  // 0 while the slot is free
    bool running = false;
    bool stopped = false;
    RoutineWait wait;
    std::coroutine_handle<> current;
    std::coroutine_handle<> root;
    Component* owner = nullptr;
    std::unique_ptr<std::function<bool()>> until;  // the test of an Until wait
};

// A stepwise routine, written as a C++20 coroutine:
//
//   Routine Blink() {
//       while (true) {
//           co_await WaitSeconds{0.5f};
//           Toggle();
//       }
//   }
//   ... StartRoutine(Blink());
//
// A routine may co_await another routine: the inner one runs at once and the
// outer one resumes as soon as it ends (an exception in the inner one comes
// out of the co_await).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                promise_type& p = h.promise();
                if (p.parent) {
                    if (p.state != nullptr) p.state->current = p.parent;
                    return p.parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // A task awaited inside a routine is polled by the scheduler each
        // frame, so the routine always resumes in the routine step.
        template <typename A>
        decltype(auto) await_transform(A&& awaitable) {
            if constexpr (IsTask<std::decay_t<A>>::value) {
                return TaskWait<std::decay_t<A>>{awaitable};
            } else {
                return std::forward<A>(awaitable);
            }
        }
    };

    template <typename TaskType>
    struct TaskWait {
        TaskType task;
        bool await_ready() const { return task.IsCompleted(); }
        void await_suspend(Handle h);
        decltype(auto) await_resume() { return task.Result(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine from inside another one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        promise_type& child = handle_.promise();
        child.parent = parent;
        child.state = parent.promise().state;
        if (child.state != nullptr) child.state->current = handle_;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) {
            std::rethrow_exception(handle_.promise().error);
        }
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
void ReportWaitOutsideRoutine();
void BeginWaitUntil(RoutineState* state, std::function<bool()> test);

// Inline: every routine runs this at every wait.
inline void BeginWait(RoutineState* state, RoutineWait::Kind kind, double seconds) {
    if (state == nullptr) {
        ReportWaitOutsideRoutine();
        return;
    }
    state->wait.kind = kind;
    state->wait.frame = gClock.frame;
    state->wait.due = kind == RoutineWait::Kind::Seconds       ? gClock.time + seconds
                      : kind == RoutineWait::Kind::RealSeconds ? gClock.realtime + seconds
                                                               : 0;
    if (state->until) state->until.reset();
}
}  // namespace detail

template <typename TaskType>
void Routine::TaskWait<TaskType>::await_suspend(Handle h) {
    detail::BeginWaitUntil(h.promise().state, [state = task.state()] { return state->IsCompleted(); });
}

// The waits a routine can co_await.
template <RoutineWait::Kind K>
struct BasicRoutineWait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().state, K, seconds); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame : BasicRoutineWait<RoutineWait::Kind::NextFrame> {};
// Resumes at the end of this frame, before deferred destruction.
struct WaitEndOfFrame : BasicRoutineWait<RoutineWait::Kind::EndOfFrame> {};
// Resumes after the next fixed step.
struct WaitFixedStep : BasicRoutineWait<RoutineWait::Kind::FixedStep> {};

// Resumes once the scaled clock has advanced by the given seconds.
struct WaitSeconds : BasicRoutineWait<RoutineWait::Kind::Seconds> {
    explicit WaitSeconds(double s) { seconds = s; }
};
// Resumes once the unscaled clock has advanced by the given seconds.
struct WaitRealSeconds : BasicRoutineWait<RoutineWait::Kind::RealSeconds> {
    explicit WaitRealSeconds(double s) { seconds = s; }
};
// Resumes in the first frame, from the next one on, in which the test holds.
//
// GCC 12 destroys a capturing lambda written directly inside a co_await
// expression twice. Name the lambda first:
//   auto ready = [task] { return task.IsCompleted(); };
//   co_await WaitUntil(ready);
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : test(std::move(condition)) {}
    std::function<bool()> test;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWaitUntil(h.promise().state, std::move(test)); }
    void await_resume() const noexcept {}
};

}  // namespace engine
