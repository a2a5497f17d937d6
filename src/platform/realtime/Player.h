#pragma once

#include <string>

#include "platform/realtime/Value.h"

namespace realtime {

class RoomClient;

// A player as one client sees it. The local player exists from the start
// (actor -1 outside rooms); the others are those of the joined room. Changes
// made by others arrive when the client is pumped.
class Player {
public:
    int ActorNumber() const { return actor_; }
    // Empty when the room does not publish user ids (the own one is always known).
    const std::string& UserId() const { return userId_; }
    bool IsLocal() const { return isLocal_; }
    bool IsMasterClient() const;
    const Properties& CustomProperties() const { return properties_; }

    // Sets (a null value deletes) properties of this player: this client sees
    // them at once, the others in the order of this client's messages. The
    // local player's properties set outside a room go with the next join.
    // False when the values cannot be sent.
    bool SetCustomProperties(const Properties& changes);

    // "#<actor> '<user id>'", for logs.
    std::string ToString() const;

private:
    friend class RoomClient;

    RoomClient* client_ = nullptr;
    int actor_ = -1;
    std::string userId_;
    Properties properties_;
    bool isLocal_ = false;
};

}  // namespace realtime
