/*
 * Checks tasks: coroutines that start at once, work run on worker threads, delays, cancellation,
 * combined tasks and what a world reset does to them. A test completes a source or opens a gate,
 * then steps the frame loop, because suspended coroutines and ContinueWith callbacks continue
 * there and not on the completing thread. Tests that involve a worker must attach their awaits
 * before opening the gate, and wait for the hand-over before stepping a frame; otherwise the
 * result would depend on thread timing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Trace = std::vector<std::string>;

// Upper limit on real waiting time, so that a lost completion fails the test instead of hanging
// it. A passing test goes on as soon as the task completes.
constexpr std::chrono::seconds kWorkerTimeout{10};

class TaskTest : public testsupport::EngineTest {
protected:
    Trace trace;
};

struct FrameGuard {
    // Must outlive the coroutine frame that holds the guard, as the destructor writes through it.
    int* released;
    ~FrameGuard() { ++*released; }
};

// Holds worker work back until the test opens it, so the test knows what was
// awaited before the work finished. Opens itself if the test bails out, so
// no worker is left blocked when the world shuts its pool down.
class Gate {
public:
    ~Gate() { Open(); }
    void Open() {
        // The exchange lets one call count down, so opening by hand and again from the destructor
        // is fine. Counting a std::latch below zero is undefined behaviour.
        if (!opened_.exchange(true)) latch_->count_down();
    }
    auto Waiter() const {
        // Copies the shared pointer and does not capture the gate itself, so a worker still inside
        // wait() keeps the latch alive after the gate is gone.
        return [latch = latch_] { latch->wait(); };
    }

private:
    std::shared_ptr<std::latch> latch_ = std::make_shared<std::latch>(1);
    std::atomic<bool> opened_{false};
};

// Completion callbacks run in the order they were added, on the completing
// thread. Once this one has run, every callback added before it (an awaiting
// coroutine's resume, a ContinueWith) has been handed to the frame loop.
template <typename T>
Task<void> AfterEarlierCallbacks(const Task<T>& task) {
    TaskCompletionSource<void> done;
    // Has to be registered after the callbacks it is meant to follow. The lambda keeps its own
    // copy of the source, which completes the same task that is returned here.
    task.state()->OnCompleted([done]() mutable { done.TrySetResult(); });
    return done.GetTask();
}

std::string MessageOf(const std::exception_ptr& error) {
    // An exception_ptr can be read only by throwing it again. `error` must not be null, and an
    // exception that does not derive from std::exception passes through to the caller.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// ---- Coroutines used by the tests ----------------------------------------

Task<void> Record(Trace* trace, Task<void> gate) {
    // Written during the call itself, since a task starts without being awaited. "end" needs the
    // gate to complete and a frame to run.
    trace->push_back("begin");
    co_await gate;
    trace->push_back("end");
}

Task<int> Seven() {
    co_return 7;
}

Task<int> DoubleOnMain(Task<int> work, std::thread::id* resumedOn) {
    int value = co_await work;
    *resumedOn = std::this_thread::get_id();
    co_return value * 2;
}

Task<int> PlusOne(Task<int> inner) {
    co_return co_await inner + 1;
}

Task<std::string> Echo(Task<std::string> task) {
    std::string value = co_await task;
    co_return value;
}

Task<void> Awaits(Task<void> task, Trace* trace) {
    try {
        co_await task;
        trace->push_back("completed");
    } catch (const OperationCanceledException&) {
        trace->push_back("canceled");
    } catch (const std::exception& e) {
        trace->push_back(std::string("failed: ") + e.what());
    }
}

Task<int> FailsAtOnce() {
    throw std::runtime_error("at once");
    // Not reached, but it makes this function a coroutine. Without a co_return the exception would
    // leave the call directly instead of being stored in the task.
    co_return 0;
}

Task<int> FailsLater(Task<void> gate) {
    co_await gate;
    throw std::runtime_error("later");
}

Task<std::string> Relay(Task<int> task) {
    try {
        // Turns either outcome into text: a result of 3 becomes "3", a failure "later" becomes
        // "caught later".
        co_return std::to_string(co_await task);
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
}

Task<void> SuspendedOn(Task<void> task, int* released, bool* resumed) {
    // Counts the end of the frame whether the coroutine ran through or was destroyed while
    // suspended. `resumed` tells the two apart.
    FrameGuard guard{released};
    co_await task;
    *resumed = true;
}

// ---- Starting and resuming -----------------------------------------------

TEST_F(TaskTest, StartsAtOnceAndRunsToItsEndEvenWhenNobodyAwaitsIt) {
    Task<int> seven = Seven();
    ASSERT_TRUE(seven.IsCompleted()) << "a task without waits is done when created";
    EXPECT_EQ(seven.Result(), 7);

    TaskCompletionSource<void> gate;
    {
        // The inner scope drops the last handle the test has on the task while its coroutine is
        // suspended. The coroutine must survive that and still write "end".
        Task<void> dropped = Record(&trace, gate.GetTask());
        EXPECT_THAT(trace, ElementsAre("begin"));
        EXPECT_FALSE(dropped.IsCompleted());
    }
    gate.TrySetResult();
    EXPECT_THAT(trace, ElementsAre("begin")) << "the continuation waits for the frame loop";
    RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("begin", "end"));
}

TEST_F(TaskTest, AwaitingWorkerWorkResumesOnTheMainThreadThroughTheFrameLoop) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workedOn, resumedOn;
    Gate gate;
    Task<int> work = Tasks::Run([&workedOn, wait = gate.Waiter()] {
        wait();
        workedOn = std::this_thread::get_id();
        return 21;
    });
    // The await is attached while the gate is still closed. Had the work been finished already,
    // the coroutine could go on without suspending and the hand-over would not be tested.
    Task<int> doubled = DoubleOnMain(work, &resumedOn);
    Task<void> handedOver = AfterEarlierCallbacks(work);
    gate.Open();
    // Once this returns, the resume of `doubled` has been queued for the frame loop, so the single
    // frame below is enough.
    ASSERT_TRUE(handedOver.Wait(kWorkerTimeout));

    EXPECT_NE(workedOn, mainThread);
    EXPECT_FALSE(doubled.IsCompleted()) << "the worker must not resume the awaiting code itself";
    RunFrames(1);
    ASSERT_TRUE(doubled.IsCompleted());
    EXPECT_EQ(resumedOn, mainThread);
    EXPECT_EQ(doubled.Result(), 42);
}

TEST_F(TaskTest, AnAwaitChainFinishesInOneFrame) {
    TaskCompletionSource<int> source;
    // Three links each add 1, so a source value of 0 comes out as 3. All three resumes have to
    // happen within the one frame.
    Task<int> three = PlusOne(PlusOne(PlusOne(source.GetTask())));
    source.TrySetResult(0);
    RunFrames(1);
    ASSERT_TRUE(three.IsCompleted()) << "each link must not cost a frame of its own";
    EXPECT_EQ(three.Result(), 3);
}

TEST_F(TaskTest, ContinueWithCallsBackOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    Gate gate;
    Task<int> work = Tasks::Run([wait = gate.Waiter()] {
        wait();
        return 5;
    });
    std::vector<std::pair<std::thread::id, int>> calls;
    work.ContinueWith([&](Task<int> done) { calls.emplace_back(std::this_thread::get_id(), done.Result()); });
    Task<void> handedOver = AfterEarlierCallbacks(work);
    gate.Open();
    ASSERT_TRUE(handedOver.Wait(kWorkerTimeout));
    // The callback has been handed over but no frame has run, so it must not have been called. As
    // it runs on the main thread, `calls` needs no lock.
    EXPECT_THAT(calls, IsEmpty());

    RunFrames(1);
    // Also for a task that had already completed when the callback was added.
    work.ContinueWith([&](Task<int> done) { calls.emplace_back(std::this_thread::get_id(), done.Result() + 1); });
    // The callback added to a completed task is expected after this frame. Its +1 tells the second
    // call, 6, from the first, 5.
    RunFrames(1);
    EXPECT_THAT(calls, ElementsAre(std::pair(mainThread, 5), std::pair(mainThread, 6)));
}

TEST_F(TaskTest, EveryAwaiterOfATaskSeesItsResult) {
    // A result is shared: awaiting it must not move it away from the others.
    TaskCompletionSource<std::string> source;
    Task<std::string> first = Echo(source.GetTask());
    Task<std::string> second = Echo(source.GetTask());
    // Long enough that strings usually keep it on the heap, so a result moved out by one awaiter
    // would show up as empty for the next.
    source.TrySetResult(std::string(64, 'x'));
    RunFrames(1);
    Task<std::string> late = Echo(source.GetTask());

    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted() && late.IsCompleted());
    EXPECT_EQ(first.Result(), std::string(64, 'x'));
    EXPECT_EQ(second.Result(), std::string(64, 'x'));
    EXPECT_EQ(late.Result(), std::string(64, 'x'));
    EXPECT_EQ(source.GetTask().Result(), std::string(64, 'x'));
}

// ---- Delays and cancellation ---------------------------------------------

TEST_F(TaskTest, DelayCompletesAfterItsTimeOnTheUnscaledVirtualClock) {
    // On the scaled clock a scale of 0 would never finish the delay, and a scale of 4 would finish
    // it after 0.25 seconds, before the first check at 0.9.
    for (float scale : {1.0f, 0.0f, 4.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        Trace awaited;
        Task<void> delay = Tasks::Delay(1.0);
        Task<void> waiter = Awaits(delay, &awaited);

        RunFor(0.9);
        EXPECT_FALSE(delay.IsCompleted());
        EXPECT_THAT(awaited, IsEmpty());
        RunFor(0.2);
        EXPECT_TRUE(delay.IsCompleted());
        EXPECT_FALSE(delay.IsFaulted());
        EXPECT_THAT(awaited, ElementsAre("completed"));
    }
}

TEST_F(TaskTest, CancelledDelayEndsAsCancelledAndThrowsFromItsAwait) {
    CancellationTokenSource cancel;
    Task<void> delay = Tasks::Delay(10.0, cancel.Token());
    Task<void> waiter = Awaits(delay, &trace);
    RunFor(0.5);
    EXPECT_FALSE(delay.IsCompleted());

    cancel.Cancel();
    // The task changes state inside Cancel(), without a frame. The coroutine awaiting it sees the
    // exception one frame later.
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_THROW(delay.Result(), OperationCanceledException);
    RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("canceled"));

    // Its timer running out later changes nothing.
    RunFor(10.0);
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_THAT(trace, ElementsAre("canceled"));

    // A token cancelled beforehand cancels at once.
    EXPECT_TRUE(Tasks::Delay(1.0, cancel.Token()).IsCanceled());
}

TEST_F(TaskTest, RunWithATokenCancelledBeforehandDoesNotRunTheWork) {
    CancellationTokenSource cancel;
    cancel.Cancel();
    // Atomic because the work would set it on a worker thread.
    std::atomic<bool> ran{false};
    Task<int> work = Tasks::Run(
        [&ran] {
            ran = true;
            return 1;
        },
        cancel.Token());
    ASSERT_TRUE(work.Wait(kWorkerTimeout));
    EXPECT_TRUE(work.IsCanceled());
    EXPECT_FALSE(ran);
}

TEST_F(TaskTest, CancellationCallbacksRunOnceAndLateOnesAtOnce) {
    CancellationTokenSource cancel;
    CancellationToken token = cancel.Token();
    int early = 0, late = 0;
    token.Register([&] { ++early; });
    EXPECT_EQ(early, 0);
    cancel.Cancel();
    // The second call must not run the registered callback again.
    cancel.Cancel();
    EXPECT_EQ(early, 1);
    // Registering on a token that is already cancelled calls back from within Register, so no
    // frame is needed.
    token.Register([&] { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);

    // A default token belongs to no source, so it cannot be cancelled and its check does not
    // throw.
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
}

// ---- Combining tasks -----------------------------------------------------

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsListOrder) {
    TaskCompletionSource<int> a, b, c;
    Task<std::vector<int>> all = Tasks::WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask(), c.GetTask()});
    // Completed in the order c, a, b, while the result must be 1, 2, 3 as in the list.
    c.TrySetResult(3);
    a.TrySetResult(1);
    RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    b.TrySetResult(2);
    RunFrames(1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_THAT(all.Result(), ElementsAre(1, 2, 3));

    // With nothing to wait for, the combined task is complete when it is returned and holds an
    // empty list.
    Task<std::vector<int>> none = Tasks::WhenAll(std::vector<Task<int>>{});
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_THAT(none.Result(), IsEmpty());
}

// Three tasks: the first two fail, the second one first in time, while the
// third is still running. The combined task must wait for the third and
// report the first one's failure.
template <typename T, typename Combine>
void ExpectFirstFailureInListOrder(Combine combine) {
    TaskCompletionSource<T> first, second, last;
    auto all = combine(std::vector<Task<T>>{first.GetTask(), second.GetTask(), last.GetTask()});
    second.TrySetException(std::make_exception_ptr(std::runtime_error("second")));
    // Steps the world directly, as a free function does not have the fixture's helpers. The frame
    // between the two failures gives the combined task a chance to react to the later one in the
    // list first.
    World::Step(1.0f / 60);
    first.TrySetException(std::make_exception_ptr(std::runtime_error("first")));
    World::Step(1.0f / 60);
    EXPECT_FALSE(all.IsCompleted()) << "a failure must not cut the wait for the others short";

    // A source of void takes no value, so the two calls cannot share one line; `if constexpr`
    // compiles the one that fits T.
    if constexpr (std::is_void_v<T>) {
        last.TrySetResult();
    } else {
        last.TrySetResult(T{});
    }
    World::Step(1.0f / 60);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_EQ(MessageOf(all.Error()), "first");
}

TEST_F(TaskTest, WhenAllReportsTheFirstFailureInListOrderOnceAllHaveEnded) {
    {
        SCOPED_TRACE("values");
        // Wrapped in a lambda because WhenAll accepts more than one kind of list and could not be
        // passed by name alone. The parameter type makes the choice.
        ExpectFirstFailureInListOrder<int>([](std::vector<Task<int>> tasks) { return Tasks::WhenAll(tasks); });
    }
    {
        SCOPED_TRACE("void");
        ExpectFirstFailureInListOrder<void>([](std::vector<Task<void>> tasks) { return Tasks::WhenAll(tasks); });
    }
}

TEST_F(TaskTest, WhenAnyCompletesWithTheIndexOfTheFirstToComplete) {
    TaskCompletionSource<int> a, b, c;
    Task<std::size_t> any = Tasks::WhenAny(std::vector<Task<int>>{a.GetTask(), b.GetTask(), c.GetTask()});
    EXPECT_FALSE(any.IsCompleted());
    c.TrySetException(std::make_exception_ptr(std::runtime_error("failed first")));
    a.TrySetResult(1);
    ASSERT_TRUE(any.IsCompleted()) << "a failure counts as completing";
    // c was third in the list, so its index is 2, and a's later completion does not change it. No
    // frame has been run: the combined task completes together with the first of its inputs.
    EXPECT_EQ(any.Result(), 2u);

    // With some already done, the first of those in the list.
    TaskCompletionSource<int> pending;
    Task<std::size_t> early =
        Tasks::WhenAny(std::vector<Task<int>>{pending.GetTask(), b.GetTask(), a.GetTask(), c.GetTask()});
    ASSERT_TRUE(early.IsCompleted());
    // At this call `a` and `c` are done while `pending` and `b` are not. c completed earlier in
    // time, but a stands before it in this list, at index 2.
    EXPECT_EQ(early.Result(), 2u);
}

// ---- Failures and completion by hand --------------------------------------

TEST_F(TaskTest, FailureIsStoredAndComesOutOfResultAndAwait) {
    Task<int> atOnce = FailsAtOnce();
    ASSERT_TRUE(atOnce.IsFaulted());
    EXPECT_FALSE(atOnce.IsCanceled());
    EXPECT_THROW(atOnce.Result(), std::runtime_error);
    EXPECT_EQ(MessageOf(atOnce.Error()), "at once");

    TaskCompletionSource<void> gate;
    Task<int> later = FailsLater(gate.GetTask());
    // Awaits a task that has already failed, while the next one awaits a failure still to come.
    // Both must throw inside Relay.
    Task<std::string> relayedAtOnce = Relay(atOnce);
    Task<std::string> relayedLater = Relay(later);
    EXPECT_FALSE(later.IsCompleted());
    gate.TrySetResult();
    RunFrames(1);
    ASSERT_TRUE(later.IsFaulted());
    EXPECT_EQ(MessageOf(later.Error()), "later");
    RunFrames(1);
    EXPECT_EQ(relayedAtOnce.Result(), "caught at once");
    EXPECT_EQ(relayedLater.Result(), "caught later");
}

TEST_F(TaskTest, CompletionSourceCompletesItsTaskOnce) {
    TaskCompletionSource<int> source;
    Task<int> task = source.GetTask();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(source.TrySetResult(1));
    // The first completion wins. Later attempts of any kind return false and leave the stored
    // result as it was.
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(task.Result(), 1);
    EXPECT_FALSE(task.IsFaulted());

    TaskCompletionSource<void> cancelled;
    EXPECT_TRUE(cancelled.TrySetCanceled());
    EXPECT_TRUE(cancelled.GetTask().IsCanceled());
    EXPECT_THROW(cancelled.GetTask().Result(), OperationCanceledException);
}

// ---- Resetting the world -------------------------------------------------

TEST_F(TaskTest, ResetFreesSuspendedCoroutinesAndDropsTheirLateResumes) {
    int released = 0;
    bool resumed = false;
    TaskCompletionSource<void> outlivesTheWorld;
    int continued = 0;
    Task<void> onDelay = SuspendedOn(Tasks::Delay(5.0), &released, &resumed);
    Task<void> onSource = SuspendedOn(outlivesTheWorld.GetTask(), &released, &resumed);
    Tasks::Delay(5.0).ContinueWith([&](Task<void>) { ++continued; });
    outlivesTheWorld.GetTask().ContinueWith([&](Task<void>) { ++continued; });
    // Shorter than the 5 second delays, so both coroutines and both callbacks are still pending
    // when the world is reset.
    RunFor(1.0);

    World::Reset();
    EXPECT_EQ(released, 2) << "the suspended frames are freed with the world";
    // Its coroutine was destroyed and not finished, so the task stays incomplete for good.
    EXPECT_FALSE(onDelay.IsCompleted());

    // Completing what they awaited after the reset must not touch them.
    outlivesTheWorld.TrySetResult();
    // Goes past the 5 seconds of the old delays as well, so a timer that survived the reset would
    // show here.
    RunFor(6.0);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(continued, 0);
}

}  // namespace
