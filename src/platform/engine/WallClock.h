#pragma once

namespace engine {

// The device's wall clock, in seconds. Unlike the frame clock it runs on
// while the app is in the background and no frame comes. Tests move it
// ahead by hand; the offset goes with the engine's statics.
class WallClock {
public:
    static double Now();
    // Moves the clock ahead (a test standing in for time spent away).
    static void Advance(double seconds);
};

}  // namespace engine
