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

}  // namespace engine
