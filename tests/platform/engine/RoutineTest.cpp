/*
 * Checks when a component's routines and invokes run, and what ends them. Small coroutines and
 * host callbacks append strings to a trace, the test advances the engine by a chosen number of
 * frames or seconds, and the trace is then compared with the exact order expected. Many entries
 * carry a frame number, so a resume that comes one frame early or late shows up as a mismatch. The
 * coroutines hold raw pointers to traces and counters on the test's stack, so endless ones must be
 * stopped, or their owner destroyed, before those locals go away. Routines also await tasks here,
 * including one completed by a worker thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Trace = std::vector<std::string>;

// "what@frame": where in the run something happened.
std::string At(const std::string& what) {
    // Reads the frame counter at the moment of the call, so it has to be called where the event
    // happens. At("step0") in frame 1 gives "step0@1"; before the first frame has run the suffix
    // is "@0".
    return what + "@" + std::to_string(Time::frameCount());
}

// Counts coroutine frames torn down, so a stopped routine can be shown to
// release its locals instead of lingering.
struct FrameGuard {
    // Not owned. The counter must outlive the coroutine frame holding the guard, because the
    // destructor writes through this pointer whenever that frame is destroyed.
    int* released;
    ~FrameGuard() { ++*released; }
};

// A component whose callbacks the test fills in.
class Host : public Component {
public:
    // Unset callbacks are skipped, as calling an empty std::function would throw. Those that
    // capture test locals by reference must be cleared, or the host destroyed, before the locals
    // end.
    std::function<void()> onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;

    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
    void OnDisable() override {
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

// GoogleTest builds a new fixture object for each test, so `trace` starts empty. The expected
// strings count frames from 0 and so rely on the base fixture starting from a fresh frame counter.
class RoutineTest : public testsupport::EngineTest {
protected:
    // The returned reference is good until the component or its object is destroyed. Tests that
    // destroy a host must not touch it after the frame in which the destruction is carried out.
    Host& MakeHost(const std::string& name = "Host", Transform* parent = nullptr) {
        return GameObject::Create(name, parent).AddComponent<Host>();
    }
    void Mark(const std::string& what) { trace.push_back(At(what)); }

    Trace trace;
};

// ---- Routines used by the tests ------------------------------------------

Routine Stepper(Trace* trace, std::string name, int waits) {
    // With waits = 2, started in frame 0, this leaves step0@0, step1@1 and step done@2. `name` is
    // taken by value so that the coroutine frame owns a copy; a reference to a caller's temporary
    // would dangle after the first suspension.
    for (int i = 0; i < waits; ++i) {
        trace->push_back(At(name + std::to_string(i)));
        co_await NextFrame{};
    }
    trace->push_back(At(name + " done"));
}

// Marks every frame it sees until stopped.
Routine Ticker(Trace* trace, std::string name, int* released) {
    // Lives in the coroutine frame, so it is destroyed with the frame even though the loop below
    // has no exit. That makes `released` count the stops.
    FrameGuard guard{released};
    while (true) {
        trace->push_back(At(name));
        co_await NextFrame{};
    }
}

Routine Until(Trace* trace, std::string name, std::function<bool()> test) {
    // The test function is moved into the awaited object, which stays alive in this frame for as
    // long as the wait lasts. Whatever it captures by reference must live that long too.
    co_await WaitUntil{std::move(test)};
    trace->push_back(At(name));
}

Routine EndOfFrameTwice(Trace* trace) {
    // The second wait begins during the end-of-frame step that ended the first one. It must last
    // until the end of the following frame and not be served again in the same step.
    co_await WaitEndOfFrame{};
    trace->push_back(At("end of frame"));
    co_await WaitEndOfFrame{};
    trace->push_back(At("end of frame again"));
}

Routine FixedSteps(Trace* trace, int steps) {
    // Several fixed steps can fall into one frame, so a frame number would not tell them apart.
    // The entry records instead whether the fixed clock was in force when the routine resumed.
    for (int i = 0; i < steps; ++i) {
        co_await WaitFixedStep{};
        trace->push_back(Time::inFixedTimeStep() ? "routine in fixed step" : "routine outside fixed step");
    }
}

// Each level awaits the next one down; the innermost waits `waits` frames.
// The outer levels wait one more frame after their child, which only works if
// the scheduler went back to resuming them once the child ended.
Routine Nest(Trace* trace, int depth, int waits) {
    // Depth 1 with waits = 2, started in frame 0, gives enter1@0, enter0@0, leave0@2, leave1@2,
    // after1@3. The child's end and the parent's resume share a frame; the extra wait costs one
    // more.
    const std::string level = std::to_string(depth);
    trace->push_back(At("enter" + level));
    if (depth > 0) {
        co_await Nest(trace, depth - 1, waits);
    } else {
        // With zero waits the innermost level ends without suspending, so the parents pass their
        // own awaits in the same call and first suspend at the wait below.
        for (int i = 0; i < waits; ++i) co_await NextFrame{};
    }
    trace->push_back(At("leave" + level));
    if (depth > 0) {
        co_await NextFrame{};
        trace->push_back(At("after" + level));
    }
}

Routine Fails(int waitsFirst) {
    // Zero makes the failure happen while the routine is being started; a larger count makes it
    // happen in a later resume. The two reach the awaiting parent by different paths, so tests use
    // both.
    for (int i = 0; i < waitsFirst; ++i) co_await NextFrame{};
    throw std::runtime_error("boom");
}

Routine CatchesChildFailure(Trace* trace, int childWaits) {
    try {
        co_await Fails(childWaits);
        trace->push_back(At("not reached"));
    } catch (const std::runtime_error& e) {
        trace->push_back(At(std::string("caught ") + e.what()));
    }
    // Stands after the handler because co_await is not allowed inside a catch block. It shows that
    // a routine which caught its child's failure can still suspend and be resumed.
    co_await NextFrame{};
    trace->push_back(At("goes on"));
}

Routine LetsChildFailureThrough(Trace* trace) {
    // Nothing catches here, so the exception crosses two routines before it reaches the scheduler,
    // and must still be logged once.
    co_await Fails(1);
    trace->push_back(At("not reached"));
}

Routine AfterFailure(Trace* trace, Routine inner) {
    // The inner routine is handed over by move and awaited as a child, so the caller can choose
    // how it fails. The mark below would appear if the failure were swallowed by the await.
    co_await std::move(inner);
    trace->push_back(At("not reached"));
}

// The value goes through std::to_string, so T has to be a numeric type. Both outcomes end up in
// the trace with their frame, so a test can tell a value from a failure and see when it arrived.
template <typename T>
Routine AwaitTask(Trace* trace, Task<T> task) {
    try {
        T value = co_await task;
        trace->push_back(At("got " + std::to_string(value)));
    } catch (const std::exception& e) {
        trace->push_back(At(std::string("failed ") + e.what()));
    }
}

// ---- Starting and resuming -----------------------------------------------

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesBetweenUpdateAndLateUpdate) {
    Host& host = MakeHost();
    host.onUpdate = [&] { Mark("Update"); };
    host.onLateUpdate = [&] { Mark("LateUpdate"); };

    // StartRoutine runs the body up to the first wait before it returns, which is why step0
    // carries frame 0 although no frame has been run yet.
    host.StartRoutine(Stepper(&trace, "step", 2));
    EXPECT_THAT(trace, ElementsAre("step0@0"));

    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("step0@0", "Update@1", "step1@1", "LateUpdate@1", "Update@2", "step done@2",
                                   "LateUpdate@2"));
}

TEST_F(RoutineTest, NextFrameAwaitedDuringUpdateWaitsForTheFollowingFrame) {
    // Routines run after Update: one started in Update must not resume in
    // that frame's routine step.
    Host& host = MakeHost();
    host.onUpdate = [&] {
        // Starts the routine once, from inside frame 1. The frame's routine step is still ahead at
        // that point, so a wait that ignored when it began would give "step done@1".
        if (Time::frameCount() == 1) host.StartRoutine(Stepper(&trace, "step", 1));
    };
    RunFrames(3);
    EXPECT_THAT(trace, ElementsAre("step0@1", "step done@2"));
}

struct TimedCase {
    const char* name;
    enum Clock { Scaled, Unscaled, Invoke } clock;
    float timeScale;
    double seconds;
    double expectedRealSeconds;  // negative: must not happen within the run
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineTimedTest : public testsupport::EngineTest, public ::testing::WithParamInterface<TimedCase> {};

Routine TimedWait(bool scaled, double seconds, double* firedAt) {
    // Both branches report the real clock, whichever clock they wait on, so that one table of
    // expected real seconds serves all cases.
    if (scaled) {
        co_await WaitSeconds{seconds};
    } else {
        co_await WaitRealSeconds{seconds};
    }
    *firedAt = Time::realtimeSinceStartup();
}

TEST_P(RoutineTimedTest, FiresOnItsOwnClock) {
    const TimedCase& c = GetParam();
    // Run slowed down first, so the scaled and unscaled clocks no longer agree.
    Time::SetTimeScale(0.25f);
    // One real second at scale 0.25 moves the scaled clock by about 0.25. With the clocks apart, a
    // due time computed on one and compared with the other lands in the wrong frame instead of
    // passing by luck.
    RunFor(1.0);
    ASSERT_NE(Time::time(), Time::realtimeSinceStartup());

    Time::SetTimeScale(c.timeScale);
    Host& host = GameObject::Create("Host").AddComponent<Host>();
    // Real time is already about one second here, so due times are measured from this point and
    // not from zero.
    const double start = Time::realtimeSinceStartup();
    // A negative value stands for "not fired", which no clock reading can be mistaken for.
    double firedAt = -1;
    if (c.clock == TimedCase::Invoke) {
        host.Invoke([&] { firedAt = Time::realtimeSinceStartup(); }, static_cast<float>(c.seconds));
    } else {
        host.StartRoutine(TimedWait(c.clock == TimedCase::Scaled, c.seconds, &firedAt));
    }
    EXPECT_LT(firedAt, 0) << "fired without a frame";

    // Longer than the largest expected time, 2.0 seconds plus a frame, so a wait that has not
    // fired by now counts as one that does not fire.
    RunFor(3.0);
    if (c.expectedRealSeconds < 0) {
        EXPECT_LT(firedAt, 0);
    } else {
        // The first 60th-of-a-second frame at or past the due time.
        ASSERT_GE(firedAt, 0);
        // Both bounds are shifted down by 1e-6, since adding up 60ths can land just below the
        // exact due time. The window is one frame wide, so exactly one frame can satisfy it: for a
        // wait of zero the frame at 1/60 passes and the one at 2/60 fails.
        EXPECT_GE(firedAt - start, c.expectedRealSeconds - 1e-6);
        EXPECT_LT(firedAt - start, c.expectedRealSeconds + kFrame - 1e-6);
    }
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineTimedTest,
                         ::testing::Values(TimedCase{"SecondsAtNormalSpeed", TimedCase::Scaled, 1.0f, 1.0, 1.0},
                                           TimedCase{"SecondsAtHalfSpeed", TimedCase::Scaled, 0.5f, 1.0, 2.0},
                                           TimedCase{"SecondsAtDoubleSpeed", TimedCase::Scaled, 2.0f, 1.0, 0.5},
                                           TimedCase{"SecondsWhilePaused", TimedCase::Scaled, 0.0f, 1.0, -1},
                                           TimedCase{"ZeroSecondsStillWaitsForTheNextFrame", TimedCase::Scaled, 1.0f,
                                                     0.0, 1.0 / 60},
                                           TimedCase{"RealSecondsAtHalfSpeed", TimedCase::Unscaled, 0.5f, 1.0, 1.0},
                                           TimedCase{"RealSecondsAtDoubleSpeed", TimedCase::Unscaled, 2.0f, 1.0, 1.0},
                                           TimedCase{"RealSecondsWhilePaused", TimedCase::Unscaled, 0.0f, 1.0, 1.0},
                                           TimedCase{"InvokeAtNormalSpeed", TimedCase::Invoke, 1.0f, 1.0, 1.0},
                                           TimedCase{"InvokeAtHalfSpeed", TimedCase::Invoke, 0.5f, 1.0, 2.0},
                                           TimedCase{"InvokeAtDoubleSpeed", TimedCase::Invoke, 2.0f, 1.0, 0.5},
                                           TimedCase{"InvokeWhilePaused", TimedCase::Invoke, 0.0f, 1.0, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RoutineTest, WaitUntilResumesInTheFirstLaterFrameWhoseTestHolds) {
    bool open = false;
    Host& host = MakeHost();
    // Opened by Update in frame 3; routines run after Update, so the routine
    // sees it in that same frame.
    host.onUpdate = [&] {
        if (Time::frameCount() == 3) open = true;
    };
    // Started first but opened later, so it must keep waiting while the second routine, whose test
    // holds from the start, goes ahead in frame 1.
    host.StartRoutine(Until(&trace, "opened", [&] { return open; }));
    host.StartRoutine(Until(&trace, "already true", [] { return true; }));
    EXPECT_THAT(trace, IsEmpty()) << "a test that already holds must still wait for the next frame";

    RunFrames(5);
    EXPECT_THAT(trace, ElementsAre("already true@1", "opened@3"));
}

TEST_F(RoutineTest, WaitEndOfFrameResumesAfterLateUpdateAndBeforeDeferredDestruction) {
    Host& host = MakeHost();
    Host& doomed = MakeHost("Doomed");
    doomed.onDestroy = [&] { Mark("OnDestroy"); };
    host.onUpdate = [&] {
        if (Time::frameCount() != 1) return;
        // Requested in Update, before the routine is even started, yet OnDestroy is expected last
        // in frame 1. Destruction is put off until the end-of-frame routines have run.
        Destroy(&doomed.gameObject());
        // The end of frame 1 is still ahead when this starts, so the first wait ends in the same
        // frame. NextFrame would have waited for frame 2.
        host.StartRoutine(EndOfFrameTwice(&trace));
    };
    host.onLateUpdate = [&] { Mark("LateUpdate"); };

    RunFrames(3);
    EXPECT_THAT(trace, ElementsAre("LateUpdate@1", "end of frame@1", "OnDestroy@1", "LateUpdate@2",
                                   "end of frame again@2", "LateUpdate@3"));
}

TEST_F(RoutineTest, WaitFixedStepResumesAfterEachFixedStepsPhysics) {
    Host& host = MakeHost();
    host.onFixedUpdate = [&] { trace.push_back("FixedUpdate"); };
    host.onUpdate = [&] { trace.push_back("Update"); };
    World::AddFixedStepHook([&] { trace.push_back("physics"); });
    // Asks for three steps although only two take place, so the routine is still waiting when the
    // trace is compared. A wrong resume in the short second frame would add a third entry.
    host.StartRoutine(FixedSteps(&trace, 3));

    World::Step(0.05f);   // two fixed steps: the routine resumes after each
    World::Step(0.005f);  // none: the routine keeps waiting
    EXPECT_THAT(trace, ElementsAre("FixedUpdate", "physics", "routine in fixed step", "FixedUpdate", "physics",
                                   "routine in fixed step", "Update", "Update"));
}

// ---- Nesting -------------------------------------------------------------

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndItsParentResumesTheMomentItEnds) {
    // Each routine gets its own trace, as both run in the same frames and their entries would
    // interleave.
    Trace waiting, immediate;
    Host& host = MakeHost();
    host.StartRoutine(Nest(&waiting, 2, 2));
    host.StartRoutine(Nest(&immediate, 2, 0));

    RunFrames(5);
    // Level 0 waits through frames 1 and 2. Its end lets level 1 leave in frame 2, level 1's own
    // wait ends in frame 3, which lets level 2 leave there, and level 2's wait ends in frame 4.
    EXPECT_THAT(waiting, ElementsAre("enter2@0", "enter1@0", "enter0@0", "leave0@2", "leave1@2", "after1@3", "leave2@3",
                                     "after2@4"));
    EXPECT_THAT(immediate, ElementsAre("enter2@0", "enter1@0", "enter0@0", "leave0@0", "leave1@0", "after1@1",
                                       "leave2@1", "after2@2"));
}

TEST_F(RoutineTest, ExceptionInANestedRoutineComesOutOfTheParentsAwait) {
    Trace atOnce, later;
    Host& host = MakeHost();
    // With 0 the child throws before it ever suspends, so the failure is caught inside
    // StartRoutine. With 2 it is thrown by a resume in frame 2 and has to find its way back to the
    // waiting parent.
    host.StartRoutine(CatchesChildFailure(&atOnce, 0));
    host.StartRoutine(CatchesChildFailure(&later, 2));

    RunFrames(4);
    EXPECT_THAT(atOnce, ElementsAre("caught boom@0", "goes on@1"));
    EXPECT_THAT(later, ElementsAre("caught boom@2", "goes on@3"));
    EXPECT_EQ(log->Count(LogLevel::Exception), 0) << "a caught failure is not an error";
}

// ---- Failures ------------------------------------------------------------

TEST_F(RoutineTest, UncaughtExceptionIsLoggedAndEndsOnlyThatRoutine) {
    // Holds a function that makes the routine, because the trace it writes to does not exist until
    // the loop reaches the case.
    struct Case {
        const char* name;
        std::function<Routine(Trace*)> make;
        const char* message;
    };
    // The expected prefix tells where the exception arose: a throwing WaitUntil test is logged as
    // "WaitUntil", a throwing routine body as "Routine", also when it was a nested one.
    const std::vector<Case> cases = {
        {"before its first wait", [](Trace* t) { return AfterFailure(t, Fails(0)); }, "Routine: boom"},
        {"after a wait", [](Trace* t) { return AfterFailure(t, Fails(2)); }, "Routine: boom"},
        {"in a nested routine", [](Trace* t) { return LetsChildFailureThrough(t); }, "Routine: boom"},
        {"in a WaitUntil test",
         [](Trace* t) { return Until(t, "not reached", []() -> bool { throw std::runtime_error("boom"); }); },
         "WaitUntil: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases, so without this the count of exactly one would fail from
        // the second case on.
        log->Clear();
        Trace failing, neighbour;
        int released = 0;
        Host& host = MakeHost(c.name);
        int updates = 0;
        host.onUpdate = [&] { ++updates; };
        host.StartRoutine(c.make(&failing));
        // Started after the failing routine, so it would miss ticks if the failure cut short the
        // pass over the routines.
        host.StartRoutine(Ticker(&neighbour, "tick", &released));

        RunFrames(4);
        EXPECT_THAT(failing, IsEmpty());
        EXPECT_EQ(log->Count(LogLevel::Exception), 1);
        EXPECT_TRUE(log->Has(LogLevel::Exception, c.message));
        // One tick comes from StartRoutine itself and four from the frames run.
        EXPECT_EQ(neighbour.size(), 5u) << "the owner's other routine goes on";
        EXPECT_EQ(updates, 4) << "the owner goes on";
        // The ticker points at `neighbour` and `released`, which end with this iteration, so it
        // has to be stopped here.
        host.StopAllRoutines();
        // The host lives on into the next cases and would go on updating a counter that no longer
        // exists.
        host.onUpdate = nullptr;
    }
}

// ---- Stopping ------------------------------------------------------------

TEST_F(RoutineTest, StopRoutineStopsOneAndStopAllRoutinesOnlyTheOwners) {
    int released = 0;
    Host& host = MakeHost();
    Host& other = MakeHost("Other");
    RoutineHandle a = host.StartRoutine(Ticker(&trace, "a", &released));
    host.StartRoutine(Ticker(&trace, "b", &released));
    other.StartRoutine(Ticker(&trace, "c", &released));
    ASSERT_TRUE(a);

    host.StopRoutine(a);
    EXPECT_EQ(released, 1) << "a stopped routine releases its frame at once";
    // Started while `a` still holds the handle of a stopped routine, so the new routine may take
    // over its record. The stale handle must not match it.
    host.StartRoutine(Ticker(&trace, "d", &released));
    host.StopRoutine(a);  // a stale handle stops nothing, even where its record was reused
    trace.clear();
    RunFrames(1);
    // Routines resume in the order they were started, across owners: "c" belongs to the other host
    // and still comes between "b" and "d".
    EXPECT_THAT(trace, ElementsAre("b@1", "c@1", "d@1"));

    host.StopAllRoutines();
    // Counts a, b and d. Routine c belongs to the other host and keeps running.
    EXPECT_EQ(released, 3);
    trace.clear();
    // Stopping is not a lasting state of the component.
    host.StartRoutine(Ticker(&trace, "e", &released));
    RunFrames(1);
    // e@1 is written by StartRoutine while the counter still stands at 1. In frame 2 "c" comes
    // first, as the older of the two.
    EXPECT_THAT(trace, ElementsAre("e@1", "c@2", "e@2"));
    // `released` lives on this stack; no routine may outlive it.
    host.StopAllRoutines();
    other.StopAllRoutines();
    EXPECT_EQ(released, 5);
}

// A routine that ends itself, in one of several ways, while it runs.
class SelfStopper : public Component {
public:
    enum How { StopOwnHandle, StopAll, DeactivateObject, DestroyObject, DestroyComponent };

    Routine Run(How how, Trace* trace, int* released) {
        FrameGuard guard{released};
        // StartRoutine runs the body up to here before it can return a handle. Without this wait
        // the StopOwnHandle case would use `handle` before the test has stored it.
        co_await NextFrame{};
        switch (how) {
            case StopOwnHandle:
                StopRoutine(handle);
                break;
            case StopAll:
                StopAllRoutines();
                break;
            case DeactivateObject:
                gameObject().SetActive(false);
                break;
            case DestroyObject:
                Destroy(&gameObject());
                break;
            case DestroyComponent:
                // Destruction is deferred, so `this` and the coroutine frame stay valid for the
                // rest of the step.
                Destroy(this);
                break;
        }
        // A routine cannot be torn down under itself: it finishes this step.
        trace->push_back("rest of step");
        // Once suspended here the routine is no longer on the call stack and its frame can be
        // destroyed. Being resumed from here would mean the stop was lost.
        co_await NextFrame{};
        trace->push_back("after stopping");
    }

    RoutineHandle handle;
};

TEST_F(RoutineTest, RoutineThatStopsItselfFinishesItsStepAndNeverRunsAgain) {
    const std::vector<std::pair<const char*, SelfStopper::How>> cases = {
        {"StopRoutine", SelfStopper::StopOwnHandle},
        {"StopAllRoutines", SelfStopper::StopAll},
        {"deactivates", SelfStopper::DeactivateObject},
        {"destroys its object", SelfStopper::DestroyObject},
        {"destroys its component", SelfStopper::DestroyComponent},
    };
    for (const auto& [name, how] : cases) {
        SCOPED_TRACE(name);
        Trace steps;
        int released = 0;
        GameObject& object = GameObject::Create(name);
        auto& stopper = object.AddComponent<SelfStopper>();
        stopper.handle = stopper.StartRoutine(stopper.Run(how, &steps, &released));

        RunFrames(1);
        EXPECT_THAT(steps, ElementsAre("rest of step"));
        EXPECT_EQ(released, 1) << "released by the end of the frame it stopped in";
        // Reactivating must not bring a stopped routine back. The check on `how` also keeps
        // `object` from being touched in the case where it has been destroyed.
        if (how == SelfStopper::DeactivateObject) object.SetActive(true);
        RunFrames(3);
        EXPECT_THAT(steps, ElementsAre("rest of step"));
        // Still one: the later frames must neither resume the routine nor tear its frame down a
        // second time.
        EXPECT_EQ(released, 1);
    }
}

TEST_F(RoutineTest, RoutineStopsWhenItsOwnerIsDeactivatedOrDestroyed) {
    enum What { DeactivateSelf, DeactivateParent, DestroySelf, DestroyParent, DestroyOwnerComponent };
    const std::vector<std::pair<const char*, What>> cases = {
        {"object deactivated", DeactivateSelf},
        {"parent deactivated", DeactivateParent},
        {"object destroyed", DestroySelf},
        {"parent destroyed", DestroyParent},
        {"component destroyed", DestroyOwnerComponent},
    };
    for (const auto& [name, what] : cases) {
        SCOPED_TRACE(name);
        Trace ticks;
        int released = 0;
        GameObject& parent = GameObject::Create(std::string(name) + " parent");
        GameObject& child = GameObject::Create(name, &parent.transform());
        Host& owner = child.AddComponent<Host>();
        // A second component on the same object tells a stop of one component's routines from a
        // stop of the whole object's.
        Host& sibling = child.AddComponent<Host>();
        owner.StartRoutine(Ticker(&ticks, "owner", &released));
        sibling.StartRoutine(Ticker(&ticks, "sibling", &released));
        RunFrames(1);

        const long stoppedBy = Time::frameCount();  // the last frame the owner may tick in
        switch (what) {
            case DeactivateSelf:
                child.SetActive(false);
                break;
            case DeactivateParent:
                parent.SetActive(false);
                break;
            case DestroySelf:
                Destroy(&child);
                break;
            case DestroyParent:
                Destroy(&parent);
                break;
            case DestroyOwnerComponent:
                Destroy(&owner);
                break;
        }
        // Destroying leaves the owner alive through the next frame, so it may tick once more and
        // nothing has been released yet. Deactivating has already released both tickers at this
        // point.
        const bool deferred = what == DestroySelf || what == DestroyParent || what == DestroyOwnerComponent;
        // Destruction happens at the end of the next frame; deactivation at once.
        EXPECT_EQ(released, deferred ? 0 : 2);
        RunFrames(1);
        // Done after a frame has passed, so that a routine which was merely paused would tick
        // again in the frames below and break the limit on the owner's last tick.
        if (what == DeactivateSelf) child.SetActive(true);
        if (what == DeactivateParent) parent.SetActive(true);
        RunFrames(2);

        const long lastOwnerTick = deferred ? stoppedBy + 1 : stoppedBy;
        for (const std::string& tick : ticks) {
            // rfind with position 0 tests for a prefix. The prefix is six characters long, so
            // "owner@12" yields 12.
            if (tick.rfind("owner@", 0) == 0) {
                EXPECT_LE(std::stol(tick.substr(6)), lastOwnerTick) << tick;
            }
        }
        const bool siblingGoesOn = what == DestroyOwnerComponent;
        EXPECT_EQ(released, siblingGoesOn ? 1 : 2);
        if (siblingGoesOn) {
            // At() uses the current frame, so this holds if the sibling ticked in the very last
            // frame run.
            EXPECT_EQ(ticks.back(), At("sibling"));
            // The sibling would otherwise go on writing to `ticks` and `released` during the next
            // case.
            sibling.StopAllRoutines();
        }
    }
}

TEST_F(RoutineTest, NothingStartedWhileTheOwnerIsBeingDestroyedOutlivesIt) {
    // OnDisable and OnDestroy run while the object is still active, so a
    // routine or invoke they start must still die with the component.
    int released = 0;
    int invoked = 0;
    Trace ticks;
    Host& host = MakeHost();
    host.onDisable = [&] { host.StartRoutine(Ticker(&ticks, "from OnDisable", &released)); };
    host.onDestroy = [&] {
        host.StartRoutine(Ticker(&ticks, "from OnDestroy", &released));
        // A delay of zero would be due in the next frame, the earliest chance for an invoke to
        // outlive its owner.
        host.Invoke([&] { ++invoked; }, 0.0f);
        host.InvokeRepeating([&] { ++invoked; }, 0.0f, 0.1f);
    };
    Destroy(&host.gameObject());
    RunFrames(1);
    const std::size_t ticksAtDestruction = ticks.size();
    // A ticker marks once when it starts and releases one frame when it is destroyed, so the two
    // numbers agree if each ticker got no further than its start. The check does not depend on how
    // many starts were accepted.
    EXPECT_EQ(released, static_cast<int>(ticksAtDestruction)) << "each started routine released its frame";

    RunFrames(3);
    EXPECT_EQ(ticks.size(), ticksAtDestruction) << ::testing::PrintToString(ticks);
    EXPECT_EQ(invoked, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
    GameObject& inactive = GameObject::Create("Sleeper");
    Host& own = inactive.AddComponent<Host>();
    inactive.SetActive(false);
    GameObject& parent = GameObject::Create("Parent");
    // The child's own active flag is not changed; it counts as inactive because its parent is.
    // Both forms must be refused.
    Host& underInactive = GameObject::Create("Child", &parent.transform()).AddComponent<Host>();
    parent.SetActive(false);

    // Calling Stepper creates the coroutine without running its body, so a refused start leaves no
    // mark. The returned handle converts to false.
    EXPECT_FALSE(own.StartRoutine(Stepper(&trace, "own", 1)));
    EXPECT_FALSE(underInactive.StartRoutine(Stepper(&trace, "child", 1)));
    EXPECT_TRUE(log->Has(LogLevel::Error, "Routine couldn't be started because the game object 'Sleeper' is inactive"));
    EXPECT_TRUE(log->Has(LogLevel::Error, "Routine couldn't be started because the game object 'Child' is inactive"));

    // A refused routine must be dropped and not kept for later, so activating the objects again
    // may not start it.
    inactive.SetActive(true);
    parent.SetActive(true);
    RunFrames(2);
    EXPECT_THAT(trace, IsEmpty());
}

// ---- Awaiting tasks ------------------------------------------------------

TEST_F(RoutineTest, AwaitingATaskHandsTheRoutineItsValueOrFailure) {
    Trace later, done, failed, worker, orphan;
    TaskCompletionSource<int> pending;
    TaskCompletionSource<int> failing;
    TaskCompletionSource<int> neverSeen;
    TaskCompletionSource<int> completed;
    completed.TrySetResult(7);
    // Held back until the routine has surely suspended on it.
    auto gate = std::make_shared<std::latch>(1);
    // The lambda shares ownership of the latch, so the latch lasts until both the test and the
    // worker are done with it.
    Task<int> work = Tasks::Run([gate] {
        gate->wait();
        return 5;
    });

    Host& host = MakeHost();
    Host& doomed = MakeHost("Doomed");
    host.StartRoutine(AwaitTask(&later, pending.GetTask()));
    host.StartRoutine(AwaitTask(&done, completed.GetTask()));
    host.StartRoutine(AwaitTask(&failed, failing.GetTask()));
    host.StartRoutine(AwaitTask(&worker, work));
    // This routine's owner is destroyed in frame 2, before the task completes, so the late
    // completion must find nothing to resume.
    doomed.StartRoutine(AwaitTask(&orphan, neverSeen.GetTask()));
    EXPECT_THAT(done, ElementsAre("got 7@0")) << "a completed task does not suspend";

    RunFrames(1);
    gate->count_down();
    pending.TrySetResult(42);
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("lost")));
    Destroy(&doomed.gameObject());
    // Waits in real time for the worker to finish before frame 2 is run. Without this, whether the
    // routine sees 5 in frame 2 would depend on thread timing.
    ASSERT_TRUE(work.Wait(std::chrono::seconds(10)));
    RunFrames(1);
    // Comes after the frame that destroyed the owner. The frames below give a wrongly kept resume
    // the chance to run.
    neverSeen.TrySetResult(1);
    RunFrames(2);

    EXPECT_THAT(later, ElementsAre("got 42@2"));
    EXPECT_THAT(failed, ElementsAre("failed lost@2"));
    EXPECT_THAT(worker, ElementsAre("got 5@2"));
    EXPECT_THAT(orphan, IsEmpty()) << "its owner died before the task completed";
}

// ---- Invokes -------------------------------------------------------------

TEST_F(RoutineTest, InvokeRepeatingRepeatsOnTheScaledClockUntilCancelledByName) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        Host& host = MakeHost();
        const double start = Time::realtimeSinceStartup();
        std::vector<double> ticks;
        int kept = 0;
        host.InvokeRepeating([&] { ticks.push_back(Time::realtimeSinceStartup() - start); }, 0.5f, 0.25f, "tick");
        // Runs beside "tick" as a control, to show that cancelling by name leaves other names
        // alone.
        host.InvokeRepeating([&] { ++kept; }, 0.0f, 0.25f, "keep");
        EXPECT_TRUE(host.IsInvoking("tick"));
        EXPECT_FALSE(host.IsInvoking("other"));

        // The length is given in real seconds, so dividing by the scale yields 1.1 scaled seconds
        // each time. That covers the ticks at 0.5, 0.75 and 1.0 but not the one at 1.25.
        RunFor(1.1 / scale);
        ASSERT_EQ(ticks.size(), 3u);
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            // Due at 0.5, 0.75 and 1.0 scaled seconds; fired in the first frame past that.
            const double due = (0.5 + 0.25 * static_cast<double>(i)) / scale;
            EXPECT_GE(ticks[i], due - 1e-6);
            EXPECT_LT(ticks[i], due + kFrame);
        }

        host.CancelInvoke("tick");
        EXPECT_FALSE(host.IsInvoking("tick"));
        EXPECT_TRUE(host.IsInvoking("keep"));
        EXPECT_TRUE(host.IsInvoking());
        const int keptBefore = kept;
        RunFor(1.0 / scale);
        EXPECT_EQ(ticks.size(), 3u);
        EXPECT_GT(kept, keptBefore) << "cancelling one name leaves the others";

        // Without a name all invokes of the host are cancelled. This also keeps "keep" from
        // writing to `kept` after the iteration has ended.
        host.CancelInvoke();
        EXPECT_FALSE(host.IsInvoking());
        Time::SetTimeScale(1);
    }
}

TEST_F(RoutineTest, OneShotInvokeIsInvokingUntilItHasRun) {
    Host& host = MakeHost();
    int calls = 0;
    host.Invoke([&] { ++calls; }, 0.5f, "once");
    // The checks fall at about 0.4 and 0.6 seconds around the due time of 0.5, far enough away
    // that rounding to whole frames does not matter. The last second shows that it does not
    // repeat.
    RunFor(0.4);
    EXPECT_TRUE(host.IsInvoking("once"));
    EXPECT_EQ(calls, 0);
    RunFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.IsInvoking("once"));
    RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, InvokesStopWhenTheirOwnerIsDestroyed) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        Host& host = MakeHost();
        int calls = 0;
        host.Invoke([&] { ++calls; }, 0.5f);
        host.InvokeRepeating([&] { ++calls; }, 0.5f, 0.1f);
        // Stops short of the first due time at 0.5, so a count above zero can only come from an
        // invoke that outlived its owner. The second run below goes well past that time.
        RunFor(0.25);
        if (wholeObject) {
            Destroy(&host.gameObject());
        } else {
            Destroy(&host);
        }
        RunFor(1.0);
        EXPECT_EQ(calls, 0);
    }
}

}  // namespace
