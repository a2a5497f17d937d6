/*
 * Reads the system clock as seconds since its epoch and adds an offset that Advance builds up.
 */
#include "platform/engine/WallClock.h"

#include <chrono>

#include "platform/engine/Statics.h"

namespace engine {

namespace {

double& Offset() {
    static ResettableStatic<double> offset;
    return offset.Get();
}

}  // namespace

double WallClock::Now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count() + Offset();
}

void WallClock::Advance(double seconds) {
    // Calls add up: 60 and then 30 put Now 90 seconds ahead.
    Offset() += seconds;
}

}  // namespace engine
