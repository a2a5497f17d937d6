#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/realtime/CustomTypes.h"
#include "platform/realtime/Player.h"
#include "platform/realtime/Room.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/Types.h"

namespace engine {
class GameObject;
}

namespace realtime {

class RoomService;
class NetworkView;
enum class RpcTarget;
class RoomClient;

namespace detail {
class ServiceCore;
struct Connection;
struct RoomSnapshot;
struct PlayerSnapshot;
using EncodedProperties = std::map<std::string, Bytes>;
// What a client hears, applied to it when pumped. A message to several
// clients is one delivery that their inboxes share, not a copy for each.
using Delivery = std::function<void(RoomClient&)>;
using SharedDelivery = std::shared_ptr<const Delivery>;
}  // namespace detail

struct AppSettings {
    std::string appVersion = "1";
    // Empty: the best region, the one of lowest ping, remembered until cleared.
    std::string fixedRegion;
};

struct AuthenticationValues {
    std::string userId;
};

// One device's client of the room service. Operations go to the service at
// once (unless the link is cut); what the service answers, and everything
// the others do, is heard only when the client is pumped: state, callbacks
// and the room as this client sees it change inside Pump. Main thread only.
class RoomClient {
public:
    // The label names the client in logs. The best region is kept under
    // bestRegionPreference in the preferences, or in memory when it is empty.
    explicit RoomClient(std::string label = "client", std::string bestRegionPreference = "");
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    const std::string& Label() const { return label_; }

    // Settings read at the next connect.
    AppSettings settings;
    std::optional<AuthenticationValues> authValues;
    // Messages per second of observed streams.
    int sendRate = 30;
    // Seconds the connection is held while the application is paused.
    float keepAliveInBackground = 60;
    bool automaticallySyncScene = false;

    // Connects to the given service, or to the current one. False (and a
    // log line) while connected or connecting; a missing service or an
    // unknown region is reported through OnDisconnected at the next pump.
    bool ConnectUsingSettings();
    bool ConnectUsingSettings(RoomService& service);
    void Disconnect();
    // Forgets the remembered best region, so the next connect measures again.
    void ClearBestRegion();

    ClientState State() const { return state_; }
    bool IsConnected() const;
    // Connected and on the master server or in a room, with no operation under way.
    bool IsConnectedAndReady() const;
    bool InLobby() const { return state_ == ClientState::JoinedLobby; }
    bool InRoom() const { return state_ == ClientState::Joined && room_ != nullptr; }
    // The region connected to, as the service names it ("" when not connected).
    const std::string& CloudRegion() const { return cloudRegion_; }

    bool JoinLobby(const Lobby& lobby = {});
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const Lobby& lobby = {});
    // An empty name lets the service name the room. Each expected user gets a slot.
    bool CreateRoom(const std::string& name, const RoomOptions& options, const Lobby& lobby = {},
                    const std::vector<std::string>& expectedUsers = {});
    bool JoinRoom(const std::string& name);
    // The fullest open, visible room of the lobby with a free slot for this
    // user and each expected user.
    bool JoinRandomRoom(const Lobby& lobby = {}, const std::vector<std::string>& expectedUsers = {});
    bool LeaveRoom();
    // Asks where the given users are; the answer comes as OnFriendListUpdate.
    // Only while connected outside a room.
    bool FindFriends(const std::vector<std::string>& userIds);
    bool SetMasterClient(const Player& player);
    // The master client's alone: ends that player's connection.
    bool CloseConnection(const Player& player);
    bool RaiseEvent(std::uint8_t code, const Value& content, const RaiseEventOptions& options = {},
                    const SendOptions& sendOptions = {});

    Player& LocalPlayer() { return *local_; }
    const Player& LocalPlayer() const { return *local_; }
    // The joined room, or null.
    Room* CurrentRoom() const { return InRoom() ? room_.get() : nullptr; }
    bool IsMasterClient() const;

    // Whether this device makes the objects the room's players instantiate
    // (the world's client does; a scripted peer only hears of them).
    bool makesObjects = false;

    // Makes the template's object here at once, and on the others when they
    // pump; late joiners get it too. Null (and a log line) outside a room or
    // for a template not in the pool or without a view; null also on a device
    // that makes no objects, which only sends it.
    engine::GameObject* Instantiate(const std::string& templateName, engine::Vector3 position,
                                    engine::Quaternion rotation = {}, std::uint8_t group = 0,
                                    const ValueArray& data = {});

    // The view id of the last object this device made through the room; 0
    // before the first.
    int LastViewId() const { return lastViewId_; }

    // Streams values for a view (unreliable, to the others). The world's
    // client sends its views' streams itself at the send rate.
    bool SendStream(int viewId, const ValueArray& values);

    // The views of this device's objects, by id.
    NetworkView* FindView(int viewId) const;
    // A remote call on the view of that id, for a device that holds no
    // object of it (a scripted peer); player, when given, is the one target.
    bool RpcOnView(int viewId, const std::string& method, RpcTarget target, const ValueArray& arguments,
                   const Player* player = nullptr);

    // Added twice counts once; called in the order added.
    void AddCallbackTarget(RoomCallbacks* target);
    void RemoveCallbackTarget(RoomCallbacks* target);

    // Hears what arrived since the last pump and reports it to the targets.
    void Pump();
    // While held, Pump does nothing (what arrives waits).
    void SetPumpHeld(bool held) { pumpHeld_ = held; }
    // While paused the client hears nothing; the connection is held for
    // keepAliveInBackground seconds and then closed.
    void SetPaused(bool paused);

private:
    friend class detail::ServiceCore;
    friend class NetworkView;
    friend class RoomService;
    friend class Player;
    friend class Room;

    bool Submit(bool reliable, std::function<void(detail::ServiceCore&, detail::Connection&)> op);
    using JoinOperation = std::function<void(detail::ServiceCore&, detail::Connection&,
                                             const detail::EncodedProperties&, const detail::EncodedProperties&)>;
    std::shared_ptr<const Bytes> EncodeShared(const Value& value, const std::string& what) const;
    std::optional<ValueArray> DecodeList(const Bytes& bytes, const std::string& what) const;
    bool BeginJoin(const char* operation, const Properties& roomProperties, JoinOperation join);
    bool CanConnect() const;
    bool CanMatchmake(const char* operation) const;
    std::optional<detail::EncodedProperties> Encode(const Properties& properties, const char* what) const;
    bool SetPlayerProperties(Player& player, const Properties& changes);
    bool SetRoomProperties(const Properties& changes);
    bool SetRoomState(std::optional<int> maxPlayers, std::optional<std::vector<std::string>> expectedUsers);
    std::string PickRegion(const detail::ServiceCore& core);
    void LoseConnection(DisconnectCause cause);
    void Dispatch(const std::function<void(RoomCallbacks&)>& call);

    // What the service delivers, applied when pumped.
    void Hear(detail::Delivery delivery) {
        inbox_.push_back(std::make_shared<const detail::Delivery>(std::move(delivery)));
    }
    void Hear(detail::SharedDelivery delivery) { inbox_.push_back(std::move(delivery)); }
    void HeardConnected(std::string region);
    void HeardDisconnected(DisconnectCause cause);
    void HeardJoinedLobby();
    void HeardJoined(const detail::RoomSnapshot& room, int actor, bool created);
    void HeardJoinFailed(int kind, short code, const std::string& message);
    void HeardLeftRoom();
    void HeardPlayerEntered(const detail::PlayerSnapshot& player);
    void HeardPlayerLeft(int actor);
    void HeardRoomProperties(const detail::EncodedProperties& changes);
    void HeardRoomState(int maxPlayers, std::vector<std::string> expectedUsers);
    void HeardPlayerProperties(int actor, const detail::EncodedProperties& changes);
    void HeardMasterSwitched(int actor);
    void HeardEvent(std::uint8_t code, const Bytes& content, int sender);
    void HeardRoomList(std::vector<RoomInfo> rooms);
    void HeardFriends(std::vector<FriendInfo> friends);
    void HeardErrorInfo(std::string info);
    void HeardRpc(int viewId, const std::string& method, const Bytes& arguments, int sender);
    void HeardOwnership(int viewId, int actor);
    void HeardStream(int viewId, const Bytes& values, int sender);
    void HeardInstantiate(const InstantiateData& made, const Bytes& data, engine::Quaternion rotation);
    engine::GameObject* Make(const InstantiateData& made, engine::Quaternion rotation);
    // Destroys (at the end of the frame) the objects made through the room:
    // those of one creator, or all of them (creator 0).
    void DestroyObjectsOf(int creator);

    // Views.
    void AddView(NetworkView& view);
    void RemoveView(NetworkView& view);
    bool SendRpc(int viewId, NetworkView* view, const std::string& method, RpcTarget target, const Player* player,
                 const ValueArray& arguments);
    bool SetOwner(NetworkView& view, int actor);
    void ForgetOwners();
    void WriteStreams();
    void RunRpc(NetworkView& view, const std::string& method, const ValueArray& arguments, int sender);
    std::optional<Properties> DecodeOrDrop(const detail::EncodedProperties& encoded, const char* what) const;
    std::shared_ptr<Player> MakePlayer(const detail::PlayerSnapshot& snapshot, bool publishUserId);

    std::string label_;
    std::string bestRegionPreference_;
    std::string rememberedBestRegion_;
    std::shared_ptr<detail::ServiceCore> core_;
    detail::Connection* connection_ = nullptr;
    ClientState state_ = ClientState::PeerCreated;
    std::string cloudRegion_;
    std::shared_ptr<Player> local_;
    std::unique_ptr<Room> room_;
    std::deque<detail::SharedDelivery> inbox_;
    std::vector<RoomCallbacks*> targets_;
    std::map<int, NetworkView*> views_;
    int lastViewNumber_ = 0;
    int lastViewId_ = 0;
    double lastStreamAt_ = -1;
    // Owners of views as the room last told them, also of views not made yet.
    std::map<int, int> viewOwners_;
    bool wasInLobby_ = false;
    bool pumpHeld_ = false;
    bool paused_ = false;
    double pausedAt_ = 0;
    // Since when the link has been cut, once the service has let go of it.
    std::optional<double> silentSince_;
};

}  // namespace realtime
