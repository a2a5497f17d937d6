/*
 * Steps the engine's world by chosen frame lengths and checks what the clock reads inside
 * component callbacks, how many fixed steps a frame runs, and the order in which a frame calls its
 * parts. ClockProbe stores a Reading per callback, so the tests can compare after World::Step
 * returns. In the ordering test, Recorder, Doomed and the WaitThenMark coroutine append to one
 * shared Trace, and At stamps the entries with the current frame number. The last test follows the
 * time since level load across scene loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using Trace = std::vector<std::string>;

// What the clock read inside one callback.
struct Reading {
    long frame;
    double time;
    double fixedTime;
    float delta;
    float unscaledDelta;
    double realtime;
    bool inFixedStep;
};

// The initialiser is positional, so its order must match the fields of Reading. The values are
// copied at once because the clock reads differently in a fixed step and in Update.
Reading Read() {
    return {Time::frameCount(),        Time::time(),
            Time::fixedTime(),         Time::deltaTime(),
            Time::unscaledDeltaTime(), Time::realtimeSinceStartup(),
            Time::inFixedTimeStep()};
}

// Reads the clock in FixedUpdate and Update.
class ClockProbe : public Component {
public:
    void FixedUpdate() override { fixed.push_back(Read()); }
    void Update() override { updates.push_back(Read()); }
    std::vector<Reading> fixed, updates;
};

class TimeTest : public testsupport::EngineTest {};

// With 0.1 s frames, the scales 1, 0.5, 0 and 3 take the scaled time to 0.1, 0.15, 0.15 and 0.45,
// while realtime climbs evenly to 0.4.
TEST_F(TimeTest, ScaledClockFollowsTheTimeScaleAndTheUnscaledOneDoesNot) {
    auto& probe = GameObject::Create("Probe").AddComponent<ClockProbe>();
    const float frame = 0.1f;
    double time = 0, realtime = 0;
    long frames = 0;
    for (float scale : {1.0f, 0.5f, 0.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        World::Step(frame);
        time += static_cast<double>(frame * scale);
        realtime += frame;
        ++frames;

        const Reading& r = probe.updates.back();
        EXPECT_EQ(r.frame, frames);
        EXPECT_FLOAT_EQ(r.delta, frame * scale);
        EXPECT_FLOAT_EQ(r.unscaledDelta, frame);
        EXPECT_NEAR(r.time, time, 1e-6);
        EXPECT_NEAR(r.realtime, realtime, 1e-6);
        EXPECT_FALSE(r.inFixedStep);
    }
}

struct FixedStepCase {
    const char* name;
    float timeScale;
    // Zero keeps the default step, since the test sets a step only for a positive value.
    float fixedDelta;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
};

void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeFixedStepTest : public testsupport::EngineTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(TimeFixedStepTest, RunsTheStepsTheElapsedTimeCallsFor) {
    const FixedStepCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    if (c.fixedDelta > 0) Time::SetFixedDeltaTime(c.fixedDelta);
    // Read after the optional override, so the checks below use the step in force, default or
    // configured.
    const double step = Time::fixedDeltaTime();
    auto& probe = GameObject::Create("Probe").AddComponent<ClockProbe>();

    std::vector<int> steps;
    double time = 0;
    for (float frame : c.frames) {
        // The probe's list grows over the whole test, so its growth across one World::Step is that
        // frame's step count.
        const std::size_t before = probe.fixed.size();
        World::Step(frame);
        time += static_cast<double>(frame * c.timeScale);
        steps.push_back(static_cast<int>(probe.fixed.size() - before));
        // Update sees frame time, never the fixed step's.
        EXPECT_NEAR(probe.updates.back().time, time, 1e-5);
        EXPECT_FALSE(probe.updates.back().inFixedStep);
    }
    EXPECT_EQ(steps, c.stepsPerFrame);

    // Step i must read (i + 1) × step whichever frame it ran in. In the capped case this also
    // shows that the dropped backlog never advances the fixed time: the second frame's step
    // follows directly on the last capped one.
    for (std::size_t i = 0; i < probe.fixed.size(); ++i) {
        SCOPED_TRACE("fixed step " + std::to_string(i + 1));
        const Reading& r = probe.fixed[i];
        EXPECT_NEAR(r.fixedTime, step * static_cast<double>(i + 1), 1e-5);
        EXPECT_EQ(r.time, r.fixedTime) << "time inside a fixed step is the fixed time";
        EXPECT_FLOAT_EQ(r.delta, static_cast<float>(step));
        EXPECT_TRUE(r.inFixedStep);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TimeFixedStepTest,
    ::testing::Values(
        // 0.05 runs two steps and keeps 0.01, which the next 0.05 makes into three.
        FixedStepCase{"CarriesTheRemainder", 1.0f, 0, {0.05f, 0.05f, 0.01f, 0.03f}, {2, 3, 0, 2}},
        FixedStepCase{"FollowsTheTimeScale", 0.5f, 0, {0.04f, 0.04f, 0.02f, 0.02f}, {1, 1, 0, 1}},
        FixedStepCase{"NoneWhilePaused", 0.0f, 0, {0.1f, 0.1f}, {0, 0}},
        FixedStepCase{"UsesTheConfiguredStep", 1.0f, 0.05f, {0.1f, 0.04f, 0.01f}, {2, 0, 1}},
        // A long hitch runs at most the cap and drops the rest instead of
        // spiralling into ever longer frames.
        FixedStepCase{"CapsALongFrameAndDropsTheBacklog", 1.0f, 0, {1.0f, 0.02f}, {World::kMaxFixedStepsPerFrame, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- The order of one frame ----------------------------------------------

std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::frameCount());
}

// The coroutine uses the string after it has been suspended, so it is taken by value and lives in
// the coroutine frame; a reference to the caller's temporary would dangle by then. The trace is a
// bare pointer and must outlive the wait.
Routine WaitThenMark(Trace* trace, std::string what, RoutineWait::Kind kind) {
    switch (kind) {
        case RoutineWait::Kind::FixedStep:
            co_await WaitFixedStep{};
            break;
        case RoutineWait::Kind::EndOfFrame:
            co_await WaitEndOfFrame{};
            break;
        default:
            co_await NextFrame{};
            break;
    }
    trace->push_back(At(what));
}

// Shows when a requested Destroy takes effect: Recorder asks for it in Update, yet the entry comes
// after LateUpdate and the end-of-frame routine.
class Doomed : public Component {
public:
    explicit Doomed(Trace* trace) : trace_(trace) {}
    void OnDestroy() override { trace_->push_back(At("OnDestroy")); }

private:
    Trace* trace_;
};

class Recorder : public Component {
public:
    Recorder(Trace* trace, Doomed* doomed) : trace_(trace), doomed_(doomed) {}

    void Start() override { trace_->push_back(At("Start")); }
    void FixedUpdate() override { trace_->push_back(At("FixedUpdate")); }
    void Update() override {
        trace_->push_back(At("Update"));
        // Posting and destroying happen in frame 1 alone; a repeat in frame 2 would go through
        // doomed_ after its object is gone.
        if (Time::frameCount() != 1) return;
        // Posted during a frame: both wait for the next one.
        World::PostBetweenFrames([t = trace_] { t->push_back(At("message posted in frame 1")); });
        World::PostToMainThread([t = trace_] { t->push_back(At("main-thread call posted in frame 1")); });
        StartRoutine(WaitThenMark(trace_, "end-of-frame routine", RoutineWait::Kind::EndOfFrame));
        Destroy(&doomed_->gameObject());
    }
    void LateUpdate() override { trace_->push_back(At("LateUpdate")); }

private:
    Trace* trace_;
    Doomed* doomed_;
};

TEST_F(TimeTest, OneFrameRunsItsStepsInOrder) {
    Trace trace;
    auto& doomed = GameObject::Create("Doomed").AddComponent<Doomed>(&trace);
    auto& recorder = GameObject::Create("Recorder").AddComponent<Recorder>(&trace, &doomed);
    recorder.StartRoutine(WaitThenMark(&trace, "fixed-step routine", RoutineWait::Kind::FixedStep));
    recorder.StartRoutine(WaitThenMark(&trace, "routine", RoutineWait::Kind::NextFrame));
    recorder.Invoke([&] { trace.push_back(At("invoke")); }, 0.0f);
    World::AddFixedStepHook([&] { trace.push_back(At("fixed-step hook")); });
    World::PostToMainThread([&] { trace.push_back(At("main-thread call")); });
    // Host messages come from other threads.
    std::thread host([&] { World::PostBetweenFrames([&] { trace.push_back(At("message")); }); });
    // Joining before the first step guarantees that the message is queued when frame 1 begins.
    host.join();

    RunFixedSteps(2);  // one fixed step per frame
    // The traces are compared whole, so a missing, extra or misplaced entry fails. The hook stays
    // registered and runs in both frames, while the routines, the invoke and the posted calls run
    // once.
    const Trace expected = {
        "message@1",
        "Start@1",
        "FixedUpdate@1",
        "fixed-step hook@1",
        "fixed-step routine@1",
        "main-thread call@1",
        "Update@1",
        "invoke@1",
        "routine@1",
        "LateUpdate@1",
        "end-of-frame routine@1",
        "OnDestroy@1",
        "message posted in frame 1@2",
        "FixedUpdate@2",
        "fixed-step hook@2",
        "main-thread call posted in frame 1@2",
        "Update@2",
        "LateUpdate@2",
    };
    EXPECT_EQ(trace, expected);
}

}  // namespace

namespace {

// The time since the level loaded restarts with each scene loaded alone; a
// scene added beside it leaves it running.
TEST_F(TimeTest, TimeSinceLevelLoadRestartsOnlyWithASceneLoadedAlone) {
    engine::SceneManager::Register("first", [](engine::Scene&) {});
    engine::SceneManager::Register("added", [](engine::Scene&) {});
    World::Step(1.0f);
    EXPECT_DOUBLE_EQ(Time::timeSinceLevelLoad(), Time::time()) << "before any load, since start";

    ASSERT_TRUE(engine::SceneManager::LoadScene("first"));
    World::Step(0.5f);
    // The difference is the moment the count began. It stays constant while both clocks advance
    // together, so a later comparison detects a restart without assuming when the load took
    // effect.
    const double loadedAt = Time::time() - Time::timeSinceLevelLoad();
    World::Step(2.0f);
    EXPECT_DOUBLE_EQ(Time::time() - Time::timeSinceLevelLoad(), loadedAt);
    EXPECT_GE(Time::timeSinceLevelLoad(), 2.0);

    ASSERT_TRUE(engine::SceneManager::LoadScene("added", engine::LoadSceneMode::Additive));
    World::Step(0.5f);
    EXPECT_DOUBLE_EQ(Time::time() - Time::timeSinceLevelLoad(), loadedAt);

    ASSERT_TRUE(engine::SceneManager::LoadScene("first"));
    World::Step(0.5f);
    // Without a restart this would be at least 3.0: the 2.0 checked above plus two steps of 0.5.
    EXPECT_LE(Time::timeSinceLevelLoad(), 0.5);
}

}  // namespace
