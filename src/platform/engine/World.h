#pragma once

#include <chrono>
#include <functional>

namespace engine {

// The frame loop. One frame, in order:
//   1. messages posted from outside since the last frame (host messages)
//   2. the input read: touches, mouse and keys as the device left them
//   3. fixed steps the elapsed time calls for: FixedUpdate, fixed-step hooks
//      (physics), routines waiting for a fixed step
//   4. main-thread task continuations and due task delays
//   5. Update
//   6. frame hooks (tweens), repeating and delayed invokes, then routines
//   7. LateUpdate
//   8. end of frame: routines waiting for it, deferred destruction, scene
//      loads, preferences written
// Each callback runs inside a catch that logs the exception and goes on.
class World {
public:
    // Destroys everything, resets every registered static and starts a
    // fresh world with the clock at zero.
    static void Reset();

    // Runs one frame that advances the clock by the given unscaled seconds.
    static void Step(float unscaledSeconds);

    // Runs frames for the given virtual seconds at the target frame rate
    // (60 when none is set).
    static void RunFor(double seconds);

    // Runs against the wall clock at the target frame rate until Quit is
    // requested or the duration (seconds; negative: no limit) has passed.
    static void RunRealTime(double seconds);

    // Thread-safe: queues a call for the start of the next frame. This is
    // how messages from outside the world (the host) arrive.
    static void PostBetweenFrames(std::function<void()> call);

    // Thread-safe: queues a call to run on the main thread in the next
    // frame's continuation step.
    static void PostToMainThread(std::function<void()> call);

    // Blocks until the worker pool has no work queued or running (or the
    // timeout ends), so that work finished there has posted its results to
    // the main thread; true when it went idle. For tests that step the
    // virtual clock around real network exchanges.
    static bool WaitForWorkers(std::chrono::steady_clock::duration timeout);

    // Adds a callback run in every fixed step after FixedUpdate (physics).
    static int AddFixedStepHook(std::function<void()> hook);
    static void RemoveFixedStepHook(int id);

    // Adds a callback run in every frame after Update, before invokes and
    // routines (tweens and other engine services that advance per frame).
    static int AddFrameHook(std::function<void()> hook);
    static void RemoveFrameHook(int id);

    // Sends OnApplicationPause / OnApplicationFocus / OnApplicationQuit to
    // every component of the loaded scenes.
    static void SetApplicationPaused(bool paused);
    static void SetApplicationFocused(bool focused);
    static void SendApplicationQuit();

    // The largest number of fixed steps one frame may run.
    static constexpr int kMaxFixedStepsPerFrame = 17;
};

}  // namespace engine
