#pragma once

// The room service's own state, shared by RoomService (which owns it) and
// the clients (which keep it alive while they hold a connection).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/CustomTypes.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"
#include "platform/realtime/Types.h"

namespace realtime {

class RoomClient;

namespace detail {

using EncodedProperties = std::map<std::string, Bytes>;

struct PlayerSnapshot {
    int actor = 0;
    std::string userId;
    EncodedProperties properties;
};

struct RoomSnapshot {
    std::string name;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool publishUserId = false;
    bool broadcastPropsChangeToAll = true;
    int masterClientId = 0;
    EncodedProperties properties;
    std::vector<std::string> expectedUsers;
    std::vector<PlayerSnapshot> players;
    // Views that have an owner, by id.
    std::map<int, int> viewOwners;
};

// A message the room keeps for players who join later.
struct BufferedMessage {
    int sender = 0;
    SharedDelivery delivery;
};

struct ServiceRoom;

// One client's connection as the service holds it.
struct Connection {
    int id = 0;
    // Null once the client has let go of the connection (it timed out or
    // went away) while the service still holds it.
    RoomClient* client = nullptr;
    std::string userId;
    std::string region;
    std::string appVersion;
    std::optional<Lobby> lobby;
    ServiceRoom* room = nullptr;
    int actor = -1;
    bool cut = false;
    double cutAt = 0;
    bool loseUnreliable = false;
    std::optional<short> failNextJoin;
    // Operations the client sent while the link was cut, in order.
    std::deque<std::pair<bool, std::function<void()>>> held;
};

struct ServiceRoom {
    std::string name;
    std::string region;
    std::string appVersion;
    Lobby lobby;
    RoomSnapshot state;  // players hold actor, user id and properties
    std::map<int, Connection*> members;
    std::vector<BufferedMessage> buffer;
    int nextActor = 1;
    bool listed = false;
};

enum JoinKind { kJoin, kRandom, kCreate };

class ServiceCore {
public:
    explicit ServiceCore(ServiceSettings settings) : settings_(std::move(settings)) {}

    const ServiceSettings& settings() const { return settings_; }
    const Region* FindRegion(const std::string& name) const;

    // Connection lifetime.
    Connection* Open(RoomClient& client, const std::string& region, const std::string& appVersion, std::string userId);
    // The client closed its connection (a disconnect, a lapsed keep-alive).
    void CloseByClient(Connection& connection);
    // The client gave up on a cut link; the service keeps it until its time-out.
    void Abandon(Connection& connection);
    void Drop(Connection& connection, DisconnectCause cause);
    void Cut(Connection& connection);
    void Heal(Connection& connection);
    void Shutdown();

    // Runs an operation from a client, or holds it while the link is cut.
    void Submit(Connection& connection, bool reliable, std::function<void()> op);
    // Applies the service's time-outs up to now.
    void Tick();

    // Operations, run through Submit.
    void JoinLobby(Connection& c, const Lobby& lobby);
    void JoinOrCreate(Connection& c, const std::string& name, const RoomOptions& options, EncodedProperties roomProps,
                      const Lobby& lobby, EncodedProperties playerProps);
    void Create(Connection& c, std::string name, const RoomOptions& options, EncodedProperties roomProps,
                const Lobby& lobby, const std::vector<std::string>& expected, EncodedProperties playerProps);
    void Join(Connection& c, const std::string& name, EncodedProperties playerProps);
    void JoinRandom(Connection& c, const Lobby& lobby, const std::vector<std::string>& expected,
                    EncodedProperties playerProps);
    void Leave(Connection& c);
    void FindFriends(Connection& c, const std::vector<std::string>& userIds);
    void SetRoomProperties(Connection& c, const EncodedProperties& changes);
    void SetRoomState(Connection& c, std::optional<int> maxPlayers, std::optional<std::vector<std::string>> expected);
    void SetPlayerProperties(Connection& c, int actor, const EncodedProperties& changes);
    void SetMaster(Connection& c, int actor);
    void CloseConnectionOf(Connection& c, int actor);
    void RaiseEvent(Connection& c, std::uint8_t code, std::shared_ptr<const Bytes> content,
                    const RaiseEventOptions& options, bool reliable);
    void SendErrorInfo(Connection& c, std::string info);
    // target: 0 the others, 1 everyone (the caller too), 2 the master client
    // (not the caller), 3 one actor (not the caller).
    void Rpc(Connection& c, int viewId, const std::string& method, std::shared_ptr<const Bytes> arguments, int target,
             int actor, bool buffered);
    void SetViewOwner(Connection& c, int viewId, int actor);
    void Stream(Connection& c, int viewId, std::shared_ptr<const Bytes> values);
    void Instantiate(Connection& c, const InstantiateData& made, std::shared_ptr<const Bytes> data,
                     engine::Quaternion rotation);

private:
    void Deliver(Connection& to, bool reliable, Delivery delivery);
    // A message for several connections is made once and shared by their inboxes.
    void Deliver(Connection& to, bool reliable, const SharedDelivery& message);
    static SharedDelivery Message(Delivery delivery) { return std::make_shared<const Delivery>(std::move(delivery)); }
    bool TakeFailure(Connection& c, JoinKind kind);
    void FailJoin(Connection& c, JoinKind kind, short code, std::string message);
    ServiceRoom* FindRoom(const Connection& c, const std::string& name);
    // Free slots of the room for the given user ids (not present, not reserved).
    bool HasSlotsFor(const ServiceRoom& room, const std::vector<std::string>& userIds) const;
    void Reserve(ServiceRoom& room, const std::vector<std::string>& userIds);
    void Enter(Connection& c, ServiceRoom& room, EncodedProperties playerProps, bool created);
    // Takes the connection's actor out of its room: the others hear it leave.
    void RemoveFromRoom(Connection& c);
    void Forget(Connection& c);
    void UpdateLobbies(ServiceRoom& room, bool removed);
    static RoomInfo InfoOf(const ServiceRoom& room);
    PlayerSnapshot* PlayerOf(ServiceRoom& room, int actor);

    ServiceSettings settings_;
    std::map<int, std::unique_ptr<Connection>> connections_;
    // In the order they were made: of equally full rooms a random join takes the oldest.
    std::vector<std::unique_ptr<ServiceRoom>> rooms_;
    int nextConnection_ = 1;
    // How many of the connections are cut: the time-out check runs at every
    // operation, and with none cut it has nothing to look at.
    int cutConnections_ = 0;
    unsigned long long nextRoomName_ = 0;
};

}  // namespace detail
}  // namespace realtime
