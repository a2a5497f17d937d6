/*
 * Drives a room client as one scripted participant: calls set a goal, pumping carries it out, and
 * callbacks log what happened. JoinByName and FollowUser keep one destination between them, which
 * Act turns into a client request once the connection is ready and the peer is outside a room.
 * Objects made from the networked player template are kept in seen_ by view id; streams, outfit
 * calls and departures update that map, and the Seen queries read it. The outfit loader at the end
 * is independent of any peer.
 */
#include "services/ScriptedPeer.h"

#include <cstdlib>

#include "app/PlayerJsonClass.h"
#include "avatar/AvatarConfig.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/AtomicFile.h"
#include "platform/realtime/Room.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"

namespace localservices {

// The client's name is built from the member userId_, not the parameter, which has been moved from
// by then; this relies on userId_ being declared before client_. The registration as callback
// target is undone in the destructor, so the client holds no pointer to a dead peer.
ScriptedPeer::ScriptedPeer(realtime::RoomService& service, std::string userId, std::string region)
    : service_(service), userId_(std::move(userId)), client_("peer " + userId_) {
    client_.authValues = realtime::AuthenticationValues{userId_};
    client_.settings.fixedRegion = std::move(region);
    client_.AddCallbackTarget(this);
}

ScriptedPeer::~ScriptedPeer() {
    client_.RemoveCallbackTarget(this);
}

void ScriptedPeer::Connect() {
    client_.ConnectUsingSettings(service_);
}

// Replaces a pending follow, so a friend answer that arrives later finds no user to match and is
// ignored. Act runs at once: a ready peer asks for the room now, any other keeps the request for a
// later pump.
void ScriptedPeer::JoinByName(std::string room, realtime::RoomOptions options) {
    roomToJoin_ = std::move(room);
    roomOptions_ = std::move(options);
    userToFollow_.reset();
    Act();
}

void ScriptedPeer::FollowUser(std::string userId) {
    userToFollow_ = std::move(userId);
    roomToJoin_.reset();
    // A question about an earlier user may still be open; clearing the flag lets the new one go
    // out without waiting for that answer.
    asked_ = false;
    Act();
}

void ScriptedPeer::SetPlayerProperties(const realtime::Properties& properties) {
    client_.LocalPlayer().SetCustomProperties(properties);
}

void ScriptedPeer::SetRoomProperties(const realtime::Properties& properties) {
    // Outside a room the change is dropped, not kept for the next one.
    if (auto* room = client_.CurrentRoom()) room->SetCustomProperties(properties);
}

bool ScriptedPeer::Raise(std::uint8_t code, const realtime::Value& content, realtime::RaiseEventOptions options,
                         bool reliable) {
    return client_.RaiseEvent(code, content, options, realtime::SendOptions{reliable});
}

bool ScriptedPeer::Instantiate(const std::string& templateName, engine::Vector3 position,
                               const realtime::ValueArray& data) {
    if (!client_.InRoom()) return false;
    client_.Instantiate(templateName, position, {}, 0, data);
    return true;
}

bool ScriptedPeer::SpawnPlayer(const std::string& name, int partnerId, engine::Vector3 position) {
    if (!client_.InRoom()) return false;
    PlayerJsonClass user;
    // The id travels as a number, so "42" becomes 42, while text that does not start with a number
    // becomes 0.
    user.user.id = std::atoi(userId_.c_str());
    user.user.name = name;
    const std::string json = user.GetPhotonUser();
    // The record is fixed here, before the spawn, so a later Wear changes the next spawn but not
    // the answers to outfit requests about this player.
    spawnedOutfit_.emplace(outfit_);
    // The order of the data is a contract with the receiver: OnInstantiate reads the outfit record
    // at index 0 and the user JSON at index 1.
    client_.Instantiate(scenes::kNetworkedPlayerTemplate, position, {}, 0,
                        {realtime::Value::Custom(*spawnedOutfit_), realtime::Value(json),
                         realtime::Value(static_cast<std::int32_t>(partnerId))});
    playerViewId_ = client_.LastViewId();
    client_.LocalPlayer().SetCustomProperties({{"myJSON", realtime::Value(json)}});
    return true;
}

int ScriptedPeer::PlayersSeen(int userId) const {
    int count = 0;
    for (const auto& [view, player] : seen_) count += player.userId == userId ? 1 : 0;
    return count;
}

// The map is ordered by view id, so the last match is the one with the highest id: with views 1001
// and 2001 both belonging to user 7, the result is 2001. The pointer refers into seen_ and is good
// only until that entry is erased.
const ScriptedPeer::SeenPlayer* ScriptedPeer::LatestSeen(int userId) const {
    const SeenPlayer* latest = nullptr;
    for (const auto& [view, player] : seen_) {
        if (player.userId == userId) latest = &player;
    }
    return latest;
}

std::optional<engine::Vector2> ScriptedPeer::SeenPlayerPosition(int userId) const {
    const SeenPlayer* player = LatestSeen(userId);
    return player != nullptr ? std::optional<engine::Vector2>(player->position) : std::nullopt;
}

// Goes from the seen player to the actor that made it and reads that actor's current properties,
// so the seat is looked up anew on each call instead of being remembered. A property that is
// present but holds no text counts as no seat.
std::optional<std::string> ScriptedPeer::SeenPlayerSeat(int userId) const {
    const SeenPlayer* player = LatestSeen(userId);
    const realtime::Room* room = client_.CurrentRoom();
    const realtime::Player* owner = player != nullptr && room != nullptr ? room->GetPlayer(player->creator) : nullptr;
    if (owner == nullptr) return std::nullopt;
    const auto found = owner->CustomProperties().find("s");
    if (found == owner->CustomProperties().end()) return std::nullopt;
    const std::string* uid = found->second.As<std::string>();
    return uid != nullptr ? std::optional<std::string>(*uid) : std::nullopt;
}

std::optional<AvatarConfig> ScriptedPeer::SeenPlayerOutfit(int userId) const {
    const SeenPlayer* player = LatestSeen(userId);
    return player != nullptr ? player->outfit : std::nullopt;
}

bool ScriptedPeer::Rpc(int viewId, const std::string& method, realtime::RpcTarget target,
                       const realtime::ValueArray& arguments) {
    return client_.RpcOnView(viewId, method, target, arguments);
}

bool ScriptedPeer::RpcTo(int viewId, const std::string& method, int actorNumber,
                         const realtime::ValueArray& arguments) {
    const realtime::Room* room = client_.CurrentRoom();
    const realtime::Player* player = room != nullptr ? room->GetPlayer(actorNumber) : nullptr;
    // Checked first because a call without a player would not be limited to one receiver.
    if (player == nullptr) return false;
    return client_.RpcOnView(viewId, method, realtime::RpcTarget::Others, arguments, player);
}

bool ScriptedPeer::Stream(int viewId, const realtime::ValueArray& values) {
    return client_.SendStream(viewId, values);
}

// The client goes first so that Act works from the state the pump has just brought about, such as
// a finished connection or a friend answer that named no room.
void ScriptedPeer::Pump() {
    client_.Pump();
    Act();
}

// Shared by JoinByName, FollowUser and Pump, so it must do nothing when called too early or too
// often. While the peer is not ready or is already in a room, the goal simply stays pending.
void ScriptedPeer::Act() {
    if (!client_.IsConnectedAndReady() || client_.InRoom()) return;
    if (roomToJoin_) {
        client_.JoinOrCreateRoom(*roomToJoin_, roomOptions_);
        // Cleared as soon as it is asked for, so a failed join is logged but not tried again by
        // later pumps.
        roomToJoin_.reset();
    } else if (userToFollow_ && !asked_) {
        // Holds the client's result: if the question could not be sent the flag stays false and
        // the next pump tries again, while a sent one blocks repeats until it is answered.
        asked_ = client_.FindFriends({*userToFollow_});
    }
}

void ScriptedPeer::OnConnectedToMaster() {
    heard_.push_back("connected " + client_.CloudRegion());
}

void ScriptedPeer::OnDisconnected(realtime::DisconnectCause cause) {
    heard_.push_back(std::string("disconnected ") + realtime::ToString(cause));
    // The spawned player belongs to the lost room, so outfit requests go unanswered until the peer
    // spawns again.
    spawnedOutfit_.reset();
}

void ScriptedPeer::OnJoinedRoom() {
    heard_.push_back("joined " + client_.CurrentRoom()->Name());
}

void ScriptedPeer::OnJoinRoomFailed(short code, const std::string&) {
    heard_.push_back("join failed " + std::to_string(code));
}

void ScriptedPeer::OnLeftRoom() {
    heard_.push_back("left");
    // View ids and actor numbers mean something only within one room; entries kept past it would
    // be reported as players of the next.
    seen_.clear();
    spawnedOutfit_.reset();
}

void ScriptedPeer::OnFriendListUpdate(const std::vector<realtime::FriendInfo>& friends) {
    // Reset whatever the answer says: if the user is offline or in no room, the next Act asks
    // again.
    asked_ = false;
    for (const auto& f : friends) {
        if (userToFollow_ && f.userId == *userToFollow_ && f.isOnline && f.isInRoom) {
            heard_.push_back("found " + f.userId + " in " + f.room);
            // Ends the follow before joining, so Act does not send another question while the join
            // is under way.
            userToFollow_.reset();
            client_.JoinRoom(f.room);
            return;
        }
    }
}

void ScriptedPeer::OnPlayerEnteredRoom(const realtime::Player& player) {
    heard_.push_back("entered " + player.ToString());
}

void ScriptedPeer::OnPlayerLeftRoom(const realtime::Player& player) {
    heard_.push_back("left " + player.ToString());
    // A leaving device's objects go with it.
    std::erase_if(seen_, [&](const auto& entry) { return entry.second.creator == player.ActorNumber(); });
}

void ScriptedPeer::OnPlayerPropertiesUpdate(const realtime::Player& player, const realtime::Properties& changed) {
    heard_.push_back("player " + std::to_string(player.ActorNumber()) + " " + realtime::ToString(changed));
}

void ScriptedPeer::OnRoomPropertiesUpdate(const realtime::Properties& changed) {
    heard_.push_back("room " + realtime::ToString(changed));
}

void ScriptedPeer::OnMasterClientSwitched(const realtime::Player& master) {
    heard_.push_back("master " + std::to_string(master.ActorNumber()));
}

void ScriptedPeer::OnEvent(const realtime::EventData& event) {
    heard_.push_back("event " + std::to_string(event.code) + " from #" + std::to_string(event.sender) + ": " +
                     event.content.ToString());
    // The request is logged either way, but without a spawned player there is no record to send
    // and the asker gets no answer.
    if (event.code == Pellmoor_Network::kAvatarConfigRequestEvent && spawnedOutfit_) {
        realtime::RaiseEventOptions asker;
        asker.targetActors = {event.sender};
        Raise(Pellmoor_Network::kAvatarConfigResponseEvent, realtime::Value::Custom(*spawnedOutfit_), asker, false);
    }
}

void ScriptedPeer::OnRpc(const realtime::RpcData& call) {
    // A new outfit counts only from the player's owner, as on the world.
    if (auto found = seen_.find(call.viewId); found != seen_.end() && found->second.creator == call.sender &&
                                              call.method == Spine_Player_Controller::kSetFullSkinRpc &&
                                              !call.arguments.empty()) {
        // Data of another type gives null here, and the stored outfit is then cleared rather than
        // left at its old value, so SeenPlayerOutfit reports nothing instead of something
        // outdated.
        const auto* record = call.arguments.front().AsCustom<AvatarConfig::AvatarConfigCompact>();
        found->second.outfit = record != nullptr ? std::optional(record->ConvertToAvatarConfig()) : std::nullopt;
    }
    heard_.push_back("rpc " + call.method + " " + realtime::Value(call.arguments).ToString() + " on " +
                     std::to_string(call.viewId) + " from #" + std::to_string(call.sender));
}

void ScriptedPeer::OnInstantiate(const realtime::InstantiateData& made) {
    // Both the outfit and the JSON must be present for the object to count as a player; the
    // partner id after them is not needed. Other objects are only logged.
    if (made.templateName == scenes::kNetworkedPlayerTemplate && made.data.size() > 1) {
        const std::string* json = made.data[1].As<std::string>();
        json::Result<PlayerJsonClass> user = PlayerJsonClass::FromJson(json != nullptr ? *json : "");
        const auto* record = made.data[0].AsCustom<AvatarConfig::AvatarConfigCompact>();
        seen_[made.viewId] = {made.sender,
                              user ? user->user.id : 0,
                              {made.position.x, made.position.y},
                              record != nullptr ? std::optional(record->ConvertToAvatarConfig()) : std::nullopt};
    }
    heard_.push_back("made " + made.templateName + " " + std::to_string(made.viewId) + " " +
                     realtime::Value(made.data).ToString() + " from #" + std::to_string(made.sender));
}

void ScriptedPeer::OnStream(int viewId, const realtime::ValueArray& values, int sender) {
    // A player's body sync leads with the body's position.
    if (auto found = seen_.find(viewId); found != seen_.end() && !values.empty()) {
        // A first value of any other type leaves the last known position in place.
        if (const auto* position = values.front().As<engine::Vector2>()) found->second.position = *position;
    }
    heard_.push_back("stream " + std::to_string(viewId) + " " + realtime::Value(values).ToString() + " from #" +
                     std::to_string(sender));
}

SettingsLoad LoadOutfit(const std::string& path, AvatarConfig& outfit) {
    const std::string failure = "Cannot read an outfit from " + path;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) return SettingsLoad::Failed(failure);
    json::Result<std::optional<AvatarConfig>> read = AvatarConfig::FromJson(*text);
    if (!read) return SettingsLoad::Failed(failure + ": " + read.error());
    // JSON null parses without an error but yields no outfit, so it needs its own check before the
    // value is unwrapped.
    if (!read->has_value()) return SettingsLoad::Failed(failure + ": it holds null");
    // The first star unwraps the parse result, the second the optional. This is the only write to
    // the caller's outfit and comes after every check, so a failure leaves it as it was.
    outfit = std::move(**read);
    return {};
}

}  // namespace localservices
