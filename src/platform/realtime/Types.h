#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/realtime/Value.h"

namespace realtime {

// Where a client is on its way through the service.
enum class ClientState {
    PeerCreated,
    ConnectingToMaster,
    ConnectedToMaster,
    JoiningLobby,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
    Disconnected,
};
const char* ToString(ClientState state);

// Why a connection ended.
enum class DisconnectCause {
    None,
    ClientDisconnect,  // the client asked for it
    ClientTimeout,     // the client heard nothing for its time-out, or its keep-alive ran out
    ServerTimeout,     // the service heard nothing from the client for its time-out
    ClosedByMaster,    // the room's master client closed the connection
    ServerDisconnect,  // the service ended the connection
    NoService,         // there was no service to connect to
    InvalidRegion,     // the region asked for is not served
};
const char* ToString(DisconnectCause cause);

// Failure codes of joins and creations.
struct ErrorCode {
    static constexpr short kNoSuchRoom = 32758;
    static constexpr short kRoomFull = 32765;
    static constexpr short kRoomClosed = 32764;
    static constexpr short kNoRandomMatch = 32760;
    static constexpr short kUserAlreadyIn = 32746;
    static constexpr short kRoomNameTaken = 32766;
};

// A lobby: rooms are made in one, and random joins and room lists look only
// at one. The default lobby has no name.
struct Lobby {
    std::string name;

    bool IsDefault() const { return name.empty(); }
    bool operator==(const Lobby&) const = default;
};

struct RoomOptions {
    bool isOpen = true;
    bool isVisible = true;
    // 0: no limit.
    int maxPlayers = 0;
    // Whether players see each other's user ids.
    bool publishUserId = false;
    // Whether a property change also comes back to its writer.
    bool broadcastPropsChangeToAll = true;
    Properties customRoomProperties;
};

// A room as a lobby lists it. An entry marked removed, closed or invisible
// leaves the list.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool removedFromList = false;
};

// The answer for one user id of a friend look-up.
struct FriendInfo {
    std::string userId;
    bool isOnline = false;
    bool isInRoom = false;
    std::string room;
};

struct ErrorInfo {
    std::string info;
};

enum class ReceiverGroup { Others, All, MasterClient };

struct RaiseEventOptions {
    ReceiverGroup receivers = ReceiverGroup::Others;
    // When not empty, exactly these actors get the event.
    std::vector<int> targetActors;
};

struct SendOptions {
    bool reliable = true;
};

struct EventData {
    std::uint8_t code = 0;
    Value content;
    int sender = 0;
};

}  // namespace realtime
