#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"
#include "support/EngineFixture.h"
#include "support/RoomCallbackRecorder.h"

namespace testsupport {

// A fresh world with a room service of its own and simulated devices on it.
// Each device is a client with a recorder; a test pumps the devices itself,
// in the order it chooses, and moves the clock with RunFor.
class RoomTest : public EngineTest {
protected:
    struct Device {
        std::unique_ptr<realtime::RoomClient> client;
        std::unique_ptr<RoomCallbackRecorder> recorder;
    };

    void SetUp() override {
        EngineTest::SetUp();
        service = std::make_unique<realtime::RoomService>(Settings());
    }
    void TearDown() override {
        devices_.clear();
        EngineTest::TearDown();
        service.reset();
    }

    // The service's settings; a test fixture may override.
    virtual realtime::ServiceSettings Settings() const { return {}; }

    // A device connected under the user id (not yet pumped).
    realtime::RoomClient& Connected(const std::string& userId, const std::string& region = "") {
        realtime::RoomClient& client = Make(userId);
        client.settings.fixedRegion = region;
        client.ConnectUsingSettings(*service);
        return client;
    }
    realtime::RoomClient& Make(const std::string& userId) {
        auto& d = devices_.emplace_back();
        d.client = std::make_unique<realtime::RoomClient>(userId);
        d.client->authValues = realtime::AuthenticationValues{userId};
        d.recorder = std::make_unique<RoomCallbackRecorder>(*d.client);
        return *d.client;
    }
    RoomCallbackRecorder& Recorder(const realtime::RoomClient& client) {
        for (auto& d : devices_) {
            if (d.client.get() == &client) return *d.recorder;
        }
        throw std::logic_error("not a device of this test");
    }
    void Pump(std::initializer_list<realtime::RoomClient*> clients) {
        for (auto* c : clients) c->Pump();
    }
    void PumpAll() {
        for (auto& d : devices_) d.client->Pump();
    }

    std::unique_ptr<realtime::RoomService> service;

private:
    std::vector<Device> devices_;
};

}  // namespace testsupport
