#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/ContentStoreService.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/LoopbackServer.h"

class BuildManager;
class NativeConnectionManager;

namespace testsupport {

// The world's start scene against the local services on loopback: the
// configuration service (whose answers a test may replace by statuses), the
// user service (whose ban-status answers a test may replace), the content
// store, the service hosts and deployment settings pointed at them.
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

    // The world fetches the shipped configuration document with these
    // admins (as the release document); whether the world then holds them.
    bool FetchAdmins(const std::vector<std::int32_t>& admins);

    // A reply the test writes in place of the service's.
    struct CannedReply {
        int status = 200;
        std::string body;
    };
    // The next ban-status requests answer these, in order.
    void AnswerBanStatus(std::vector<CannedReply> replies);

    localservices::LocalServices services;
    localservices::LocalUserService users{services};
    localservices::ContentStoreService store;
    LoopbackServer server;
    BuildManager* build = nullptr;
    NativeConnectionManager* bridge = nullptr;
    std::atomic<int> configRequests{0};

private:
    int NextConfigStatus();
    std::optional<CannedReply> NextBanStatus();

    std::mutex mutex_;
    std::deque<int> configStatuses_;
    std::deque<CannedReply> banStatuses_;
};

}  // namespace testsupport
