#include "platform/engine/Time.h"

#include "platform/engine/WorldState.h"

namespace engine {

using detail::State;

double Time::time() {
    return State().inFixedStep ? State().fixedTime : State().time;
}
double Time::fixedTime() {
    return State().fixedTime;
}
float Time::deltaTime() {
    return State().inFixedStep ? State().fixedDelta : State().delta;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDelta;
}
float Time::fixedDeltaTime() {
    return State().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) State().fixedDelta = seconds;
}
long Time::frameCount() {
    return State().frame;
}
double Time::realtimeSinceStartup() {
    return State().realtime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0 ? 0 : scale;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

}  // namespace engine
