#pragma once

namespace engine {

// The world's clock. One virtual clock drives frames, fixed steps, routine
// waits, repeating calls and task delays; tests step it, the executable runs
// it against the wall clock.
class Time {
public:
    // Scaled seconds since start; during a fixed step, the fixed-step time.
    static double time();
    static double fixedTime();
    // Scaled seconds since the last scene loaded alone (not added) was
    // loaded; since start before any.
    static double timeSinceLevelLoad();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static long frameCount();
    // Unscaled seconds since start, also advanced by the virtual clock.
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static bool inFixedTimeStep();
};

// Timers summed from steps add up float lengths, so a limit may be reached a
// hair short of it; the step that comes that close counts as there.
inline constexpr double kStepRounding = 1e-4;

// Whether a timer summed from steps has reached its limit.
constexpr bool Reached(double elapsed, double limit) {
    return elapsed + kStepRounding >= limit;
}

}  // namespace engine
