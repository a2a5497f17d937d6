/*
 * Keeps one process-wide list of reset callbacks and runs it from newest to oldest.
 */
#include "platform/engine/Statics.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> resets;
};

Registry& GetRegistry() {
    // Built on first use, so a static object in another source file can register during its own
    // construction.
    static Registry registry;
    return registry;
}
}  // namespace

void Statics::Register(std::function<void()> reset) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.resets.push_back(std::move(reset));
}

void Statics::ResetAll() {
    Registry& registry = GetRegistry();
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(registry.mutex);
        // Running a copy without the lock lets a reset call Register without a deadlock.
        resets = registry.resets;
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) {
        (*it)();
    }
}

}  // namespace engine
