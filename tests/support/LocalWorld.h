#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "services/ContentStoreService.h"
#include "services/LocalServices.h"
#include "support/LoopbackServer.h"

class BuildManager;
class NativeConnectionManager;

namespace testsupport {

// The world's start scene against the local services on loopback: the
// configuration service (whose answers a test may replace by statuses), the
// content store, the service hosts and deployment settings pointed at them.
// Made inside a test with a fresh engine world (EngineTest).
class LocalWorld {
public:
    LocalWorld();
    ~LocalWorld();

    // Loads the start scene (with its bridge, not yet initialised) and makes
    // the build manager (Release, "1.2.3").
    void LoadStartScene();

    // The next configuration requests answer these statuses, in order.
    void AnswerConfig(std::vector<int> statuses);

    localservices::LocalServices services;
    localservices::ContentStoreService store;
    LoopbackServer server;
    BuildManager* build = nullptr;
    NativeConnectionManager* bridge = nullptr;
    std::atomic<int> configRequests{0};

private:
    int NextConfigStatus();

    std::mutex mutex_;
    std::deque<int> configStatuses_;
};

}  // namespace testsupport
