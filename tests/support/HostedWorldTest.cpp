/*
 * Runs the start scene against a recording host, sends it messages through the bridge and lists
 * the calls it makes back.
 */
#include "support/HostedWorldTest.h"

#include "bridge/HostReceivers.h"
#include "platform/host/Host.h"
#include "platform/host/HostMessages.h"

namespace testsupport {

void HostedWorldTest::SetUp() {
    EngineTest::SetUp();
    host::Install(recording);
    // Set before the start scene loads, so the dispatcher is there from its first call.
    recording->SetField(kDispatcher, "messageProxy");
    world = std::make_unique<LocalWorld>();
    world->LoadStartScene();
}

void HostedWorldTest::TearDown() {
    // The world goes first, while its host is still installed.
    world.reset();
    host::Install(nullptr);
    EngineTest::TearDown();
}

void HostedWorldTest::Send(const std::string& message, const std::string& argument) {
    host::SendMessageToWorld(std::string(hostreceivers::kBridge), message, argument);
    RunFixedStepsSettled(1);
}

std::vector<std::string> HostedWorldTest::HostCalls() const {
    std::vector<std::string> methods;
    for (const auto& call : recording->calls()) methods.push_back(call.method);
    return methods;
}

}  // namespace testsupport
