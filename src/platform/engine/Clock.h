#pragma once

namespace engine::detail {

// The virtual clock's readings. Kept apart from the rest of the frame loop's
// state so the hot paths (routine waits) can read it inline.
struct Clock {
    double time = 0;
    double fixedTime = 0;
    double realtime = 0;
    // The scaled time at which the last scene loaded alone was loaded.
    double sceneLoadTime = 0;
    double fixedAccumulator = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float timeScale = 1;
    long frame = 0;
    bool inFixedStep = false;
};

inline Clock gClock;

}  // namespace engine::detail
