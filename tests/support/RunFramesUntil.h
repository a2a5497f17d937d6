#pragma once

#include <chrono>
#include <functional>

#include "platform/engine/World.h"

namespace testsupport {

// Steps 60-per-second frames until `done` holds, for work that finishes on
// another thread and comes back through the frame loop. The bound is wall
// time, since the other thread does not follow the virtual clock. Returns
// whether `done` held.
inline bool RunFramesUntil(const std::function<bool()>& done,
                           std::chrono::steady_clock::duration bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::World::Step(1.0f / 60.0f);
    }
    return true;
}

}  // namespace testsupport
