#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LocalWorld.h"
#include "support/RecordingHost.h"

namespace testsupport {

// The world as the host starts it: a recording host with the dispatcher the
// bridge calls, and the real start scene against the local services. Every
// manager a test reads is the one the start scene made.
class HostedWorldTest : public EngineTest {
protected:
    static constexpr const char* kDispatcher = "com.nortaq.tizmo.app.lumo.LumoDispatcher";

    void SetUp() override;
    void TearDown() override;

    // Sends a host message to the bridge; it arrives with the next fixed
    // step, after the network exchanges started before it were answered.
    void Send(const std::string& message, const std::string& argument = "");
    // The methods the world called on the host, in order.
    std::vector<std::string> HostCalls() const;

    std::shared_ptr<RecordingHost> recording = std::make_shared<RecordingHost>();
    std::unique_ptr<LocalWorld> world;
};

}  // namespace testsupport
