/*
 * Brings two matched users together through room client calls whose results arrive in the
 * callbacks below. The primary tries a random join and, when that fails, creates a room; the
 * secondary polls for the partner's room from FixedUpdate until a friend list names it. The
 * sandbox join shares the failure callback, which picks the kind of room from the current voice
 * mode. Both ids must be set before StartJoin.
 */
#include "rooms/TeamRoomJoin.h"

#include "app/PlayerManager.h"
#include "app/SceneInformationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/realtime/Network.h"

namespace {

// Without a player manager the answer is no, so a failed join then creates a room with no reserved
// slots.
bool PairVoiceMode() {
    PlayerManager* players = PlayerManager::Instance();
    return players != nullptr && players->voiceChatMode == PlayerManager::VoiceChatMode::Pair;
}

}  // namespace

void TeamRoomJoin::StartJoin() {
    realtime::RoomClient& client = realtime::Network::Client();
    if (amPrimaryPlayer) {
        engine::Log::Info("Primary player. Joining room... (myId: " + myId + ", matchId: " + matchId + ")");
        // The service's default lobby; the expected users make the room keep
        // the partner's slot.
        client.JoinRandomRoom({}, {myId, matchId});
    } else {
        engine::Log::Info("Secondary player. Finding friends... (myId: " + myId + ", matchId: " + matchId + ")");
        // Keeps FixedUpdate repeating the look-up, since the partner may not be in a room yet when
        // the first one is answered.
        isWaitingForFriend = true;
        AskWhereTheFriendIs();
    }
}

void TeamRoomJoin::StartJoinSandbox() {
    engine::Log::Info("Attempting random room join in Sandbox mode...");
    realtime::Network::Client().JoinRandomRoom(GetLobby());
}

realtime::RoomOptions TeamRoomJoin::OpenRoomOptions(int maxPlayers) {
    realtime::RoomOptions options;
    options.isOpen = true;
    options.isVisible = true;
    // PhotonUtil::FindOtherOwner tells players apart by user id, so the ids have to be published
    // to the room.
    options.publishUserId = true;
    options.broadcastPropsChangeToAll = true;
    options.maxPlayers = maxPlayers;
    return options;
}

realtime::Lobby TeamRoomJoin::GetLobby() {
    SceneInformationManager* information = SceneInformationManager::Instance();
    // Tested first, so a public space uses the default lobby even in a development run.
    if (information != nullptr && information->SceneInformation().publicSpace) return {};
    if (engine::Application::isDevelopmentRun()) return {"_EDITOR"};
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return {scene != nullptr ? scene->name() : ""};
}

void TeamRoomJoin::FixedUpdate() {
    if (!isWaitingForFriend) return;
    // A lost connection ends the polling for good; after a reconnect StartJoin has to be called
    // again to resume it.
    if (!realtime::Network::Client().IsConnected()) {
        isWaitingForFriend = false;
        return;
    }
    _checkFriendsTimer += engine::Time::fixedDeltaTime();
    if (!engine::Reached(_checkFriendsTimer, checkFriendsInterval)) return;
    engine::Log::Info("Checking again for friend's server");
    _checkFriendsTimer = 0;
    AskWhereTheFriendIs();
}

void TeamRoomJoin::AskWhereTheFriendIs() {
    realtime::Network::Client().FindFriends({matchId});
}

void TeamRoomJoin::OnJoinRandomFailed(short returnCode, const std::string& message) {
    const std::string failure = "JoinRandomFailed( " + std::to_string(returnCode) + ", " + message + " )";
    realtime::RoomClient& client = realtime::Network::Client();
    // The mode is read now, not remembered from the join that failed. In pair mode both ids go
    // along as expected users, which holds a slot for the partner until the secondary finds the
    // room.
    if (PairVoiceMode()) {
        engine::Log::Info(failure + ". Creating room");
        client.CreateRoom("", GetRoomOptions(), GetLobby(), {myId, matchId});
    } else {
        engine::Log::Info(failure + " in sandbox mode. Creating room");
        client.CreateRoom("", GetRoomOptions(), GetLobby());
    }
}

void TeamRoomJoin::OnFriendListUpdate(const std::vector<realtime::FriendInfo>& friends) {
    std::string room;
    for (const realtime::FriendInfo& entry : friends) {
        // The partner can be online without being in a room, for example while still creating one;
        // such an entry leaves the name empty.
        if (entry.userId == matchId && entry.isOnline && entry.isInRoom) room = entry.room;
    }
    if (room.empty()) {
        engine::Log::Info("OnFriendListUpdate didn't find our friend's room.");
        // The waiting flag stays set, so the next look-up follows after checkFriendsInterval.
        return;
    }
    // Cleared before joining, so FixedUpdate sends no further look-ups while the join is under
    // way.
    isWaitingForFriend = false;
    engine::Log::Info("Found friend's room: " + room);
    realtime::Network::Client().JoinRoom(room);
}

void TeamRoomJoin::OnJoinedRoom() {
    if (realtime::Room* room = realtime::Network::Client().CurrentRoom()) {
        engine::Log::Info("Joined public room: " + room->Name());
    }
}
