#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/Types.h"

// Puts both users of a matched pair into one room of the pair world without
// a room name agreed beforehand. The primary joins a random open room of the
// service's default lobby that has a slot for each of the two, reserving the
// partner's, or creates a room with both slots reserved; the secondary asks
// the room service once a second where the partner is and joins that room by
// name. Other visits of the pair world use it for an open random join. It
// sits on the room layer's object, which sets it up and starts it; it hears
// the world's room client while enabled. Main thread only.
class TeamRoomJoin : public realtime::CallbackComponent {
public:
    static constexpr std::uint8_t kMaxPlayersPerRoom = 200;

    std::uint8_t maxPlayersPerRoom = kMaxPlayersPerRoom;
    // Seconds between the secondary's look-ups of the partner.
    float checkFriendsInterval = 1;
    // Set by the room layer: the own and the partner's user id in decimal.
    std::string myId;
    std::string matchId;
    bool amPrimaryPlayer = false;
    // The secondary is looking for the partner's room; the room layer's
    // reconnect loop waits meanwhile, and the host's invite-cancelled
    // message ends the wait.
    bool isWaitingForFriend = false;
    // Seconds since the last look-up.
    float _checkFriendsTimer = 0;

    // Pair matchmaking, for the pair's voice mode.
    void StartJoin();
    // The open random join, for every other voice mode.
    void StartJoinSandbox();

    // The options every room of the room layer starts from: open, visible,
    // user ids published, property changes to all; 0 players is no limit.
    static realtime::RoomOptions OpenRoomOptions(int maxPlayers);
    // The open options with at most maxPlayersPerRoom players.
    realtime::RoomOptions GetRoomOptions() const { return OpenRoomOptions(GetMaxPlayers()); }
    int GetMaxPlayers() const { return maxPlayersPerRoom; }
    // The lobby of every join and creation of the room layer: the service's
    // default lobby in a public-space scene; otherwise "_EDITOR" in a
    // development run, else the active scene's name.
    static realtime::Lobby GetLobby();

    void FixedUpdate() override;

    void OnJoinRandomFailed(short returnCode, const std::string& message) override;
    void OnFriendListUpdate(const std::vector<realtime::FriendInfo>& friends) override;
    void OnJoinedRoom() override;

private:
    void AskWhereTheFriendIs();
};
