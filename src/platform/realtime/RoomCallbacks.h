#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/realtime/Player.h"
#include "platform/realtime/Types.h"

namespace realtime {

// A remote call as a client heard it, before it reaches any view.
struct RpcData {
    int viewId = 0;
    std::string method;
    ValueArray arguments;
    int sender = 0;
};

// An object made through the room, as a client heard it.
struct InstantiateData {
    int viewId = 0;
    std::string templateName;
    engine::Vector3 position;
    std::uint8_t group = 0;
    ValueArray data;
    int sender = 0;
};

// Everything a room client reports. Every call is empty here; a target
// overrides what it needs. Calls come from the client's pump, in the order
// the client heard them, to each target in the order targets were added.
class RoomCallbacks {
public:
    virtual ~RoomCallbacks();

    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*rooms*/) {}
    virtual void OnFriendListUpdate(const std::vector<FriendInfo>& /*friends*/) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(short /*returnCode*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(short /*returnCode*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(short /*returnCode*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player& /*newPlayer*/) {}
    virtual void OnPlayerLeftRoom(const Player& /*otherPlayer*/) {}
    virtual void OnRoomPropertiesUpdate(const Properties& /*changed*/) {}
    virtual void OnPlayerPropertiesUpdate(const Player& /*target*/, const Properties& /*changed*/) {}
    virtual void OnMasterClientSwitched(const Player& /*newMaster*/) {}
    virtual void OnErrorInfo(const ErrorInfo& /*info*/) {}
    virtual void OnEvent(const EventData& /*event*/) {}
    // Every remote call heard, also those that found no view.
    virtual void OnRpc(const RpcData& /*call*/) {}
    virtual void OnInstantiate(const InstantiateData& /*made*/) {}
    // The values a view's owner streamed.
    virtual void OnStream(int /*viewId*/, const ValueArray& /*values*/, int /*sender*/) {}
};

// A component that hears the world's room client while it is enabled.
class CallbackComponent : public engine::Component, public RoomCallbacks {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace realtime
