/*
 * Reads and adjusts the one shared clock; during a fixed step, time and deltaTime answer with the
 * fixed-step values.
 */
#include "platform/engine/Time.h"

#include "platform/engine/WorldState.h"

namespace engine {

using detail::gClock;

double Time::time() {
    return gClock.inFixedStep ? gClock.fixedTime : gClock.time;
}
double Time::timeSinceLevelLoad() {
    // Goes through time(), so it too follows the fixed clock during a fixed step.
    return time() - gClock.sceneLoadTime;
}
double Time::fixedTime() {
    return gClock.fixedTime;
}
float Time::deltaTime() {
    return gClock.inFixedStep ? gClock.fixedDelta : gClock.delta;
}
float Time::unscaledDeltaTime() {
    return gClock.unscaledDelta;
}
float Time::fixedDeltaTime() {
    return gClock.fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN lengths are ignored and the current one stays.
    if (seconds > 0) gClock.fixedDelta = seconds;
}
long Time::frameCount() {
    return gClock.frame;
}
double Time::realtimeSinceStartup() {
    return gClock.realtime;
}
float Time::timeScale() {
    return gClock.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become zero, which is itself allowed.
    gClock.timeScale = scale < 0 ? 0 : scale;
}
bool Time::inFixedTimeStep() {
    return gClock.inFixedStep;
}

}  // namespace engine
