#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/Task.h"

namespace engine {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, RealSeconds, Until, EndOfFrame, FixedStep };
    Kind kind = Kind::NextFrame;
    double due = 0;  // Seconds, RealSeconds: the clock value to reach
    long frame = 0;  // the frame in which the wait began
    std::function<bool()> until;
};

// The scheduler's record of one started routine: the chain of nested
// routines it runs, innermost last.
class RoutineState {
public:
    unsigned long id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;
    RoutineWait wait;
    bool running = false;
    bool stopped = false;
    std::exception_ptr error;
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
void BeginWait(RoutineState* state, RoutineWait wait);
}

template <typename TaskType>
void Routine::TaskWait<TaskType>::await_suspend(Handle h) {
    RoutineWait wait{RoutineWait::Kind::Until};
    wait.until = [state = task.state()] { return state->IsCompleted(); };
    detail::BeginWait(h.promise().state, std::move(wait));
}

// The waits a routine can co_await.
template <RoutineWait::Kind K>
struct BasicRoutineWait {
    RoutineWait wait{K};
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise().state, std::move(wait)); }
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
    explicit WaitSeconds(double seconds) { wait.due = seconds; }
};
// Resumes once the unscaled clock has advanced by the given seconds.
struct WaitRealSeconds : BasicRoutineWait<RoutineWait::Kind::RealSeconds> {
    explicit WaitRealSeconds(double seconds) { wait.due = seconds; }
};
// Resumes in the first frame, from the next one on, in which the test holds.
struct WaitUntil : BasicRoutineWait<RoutineWait::Kind::Until> {
    explicit WaitUntil(std::function<bool()> test) { wait.until = std::move(test); }
};

}  // namespace engine
