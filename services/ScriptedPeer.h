#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SettingsLoad.h"
#include "avatar/AvatarConfig.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"

namespace localservices {

// Another device in the room service, driven by a script: it connects under
// a user id, goes into a room (by name, or the room a given user is in) and
// sets properties and raises events there. What it hears is kept as lines
// ("joined pair-1", "event 1 from #2: \"hi\""). It acts only when pumped,
// like any client. Once its player is in the room it answers every request
// for its outfit (room event 2) as a device does: with room event 3 to the
// asker alone, unreliable, carrying the record its player was spawned with.
class ScriptedPeer : private realtime::RoomCallbacks {
public:
    ScriptedPeer(realtime::RoomService& service, std::string userId, std::string region = "");
    ~ScriptedPeer() override;
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    realtime::RoomClient& client() { return client_; }
    const std::string& userId() const { return userId_; }
    const std::vector<std::string>& heard() const { return heard_; }

    void Connect();
    // Once connected: joins the room of that name, made when there is none.
    void JoinByName(std::string room, realtime::RoomOptions options = {});
    // Once connected: asks where the user is (again at every pump until an
    // answer names a room) and joins that room.
    void FollowUser(std::string userId);
    void SetPlayerProperties(const realtime::Properties& properties);
    void SetRoomProperties(const realtime::Properties& properties);
    bool Raise(std::uint8_t code, const realtime::Value& content, realtime::RaiseEventOptions options = {},
               bool reliable = true);
    // Objects, calls and streams: the peer makes no objects itself, it
    // sends and records.
    bool Instantiate(const std::string& templateName, engine::Vector3 position, const realtime::ValueArray& data);
    bool Rpc(int viewId, const std::string& method, realtime::RpcTarget target, const realtime::ValueArray& arguments);
    // A call to the one player of that actor number in the room; false
    // without such a player.
    bool RpcTo(int viewId, const std::string& method, int actorNumber, const realtime::ValueArray& arguments);
    bool Stream(int viewId, const realtime::ValueArray& values);
    // The outfit its players spawn in from now on; an empty one until given.
    void Wear(AvatarConfig outfit) { outfit_ = std::move(outfit); }
    // Spawns this user's networked player as the world does: the outfit it
    // wears in its compact form (coded with the item id map loaded now), the
    // compact user JSON (the peer's user id, the name) and the partner id,
    // and the same JSON as its "myJSON" property. Only in a room.
    bool SpawnPlayer(const std::string& name, int partnerId, engine::Vector3 position = {});
    // The view of the player it spawned last; 0 before.
    int playerViewId() const { return playerViewId_; }
    // Whether it sees a player of that user id in its room: one another
    // device made and has not taken away by leaving.
    bool SeesPlayer(int userId) const { return PlayersSeen(userId) > 0; }
    // How many such players it sees (a user id rejoining after a silent drop
    // is seen twice until its old actor is gone).
    int PlayersSeen(int userId) const;
    // Where it last saw that user's player: where it was made, then where
    // each stream of its body put it; nullopt when it sees no such player.
    std::optional<engine::Vector2> SeenPlayerPosition(int userId) const;
    // The seat uid ("s") its room gives the owner of that user's player;
    // nullopt when that player stands or is not seen.
    std::optional<std::string> SeenPlayerSeat(int userId) const;
    // The outfit it sees that user's player in: the record the player was
    // made with, then the last its owner sent with "SetFullSkinRPC"; nullopt
    // when it sees no such player or could not read the record.
    std::optional<AvatarConfig> SeenPlayerOutfit(int userId) const;
    void Pump();

private:
    void Act();
    void OnConnectedToMaster() override;
    void OnDisconnected(realtime::DisconnectCause cause) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(short code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnFriendListUpdate(const std::vector<realtime::FriendInfo>& friends) override;
    void OnPlayerEnteredRoom(const realtime::Player& player) override;
    void OnPlayerLeftRoom(const realtime::Player& player) override;
    void OnPlayerPropertiesUpdate(const realtime::Player& player, const realtime::Properties& changed) override;
    void OnRoomPropertiesUpdate(const realtime::Properties& changed) override;
    void OnMasterClientSwitched(const realtime::Player& master) override;
    void OnEvent(const realtime::EventData& event) override;
    void OnRpc(const realtime::RpcData& call) override;
    void OnInstantiate(const realtime::InstantiateData& made) override;
    void OnStream(int viewId, const realtime::ValueArray& values, int sender) override;

    realtime::RoomService& service_;
    std::string userId_;
    realtime::RoomClient client_;
    std::vector<std::string> heard_;
    std::optional<std::string> roomToJoin_;
    realtime::RoomOptions roomOptions_;
    std::optional<std::string> userToFollow_;
    bool asked_ = false;
    int playerViewId_ = 0;
    AvatarConfig outfit_;
    // The outfit record of its player in the room it is in; none before it
    // spawns one there.
    std::optional<AvatarConfig::AvatarConfigCompact> spawnedOutfit_;
    struct SeenPlayer {
        int creator = 0;
        int userId = 0;
        engine::Vector2 position{};
        std::optional<AvatarConfig> outfit;
    };
    // The latest player of that user id it sees; null for none.
    const SeenPlayer* LatestSeen(int userId) const;
    // Other devices' players, by view id.
    std::map<int, SeenPlayer> seen_;
};

// Reads an outfit in its stored JSON form (a device's sample outfit, in the
// form src/avatar/AvatarData.h describes). A file that cannot be read, is
// not an outfit or holds null changes nothing; the error names the file.
SettingsLoad LoadOutfit(const std::string& path, AvatarConfig& outfit);

}  // namespace localservices
