#pragma once

#include <vector>

#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"

namespace testsupport {

// The room events and calls one client hears from the moment it is made,
// with their values; unlike RoomCallbackRecorder it may join a client that
// is already in a room, and checks no contract.
class RoomTap : public realtime::RoomCallbacks {
public:
    explicit RoomTap(realtime::RoomClient& client) : client_(client) { client_.AddCallbackTarget(this); }
    ~RoomTap() override { client_.RemoveCallbackTarget(this); }
    RoomTap(const RoomTap&) = delete;
    RoomTap& operator=(const RoomTap&) = delete;

    void OnEvent(const realtime::EventData& event) override { events.push_back(event); }
    void OnRpc(const realtime::RpcData& call) override { calls.push_back(call); }

    std::vector<realtime::EventData> events;
    std::vector<realtime::RpcData> calls;

private:
    realtime::RoomClient& client_;
};

}  // namespace testsupport
