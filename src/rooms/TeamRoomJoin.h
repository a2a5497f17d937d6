#pragma once

#include "platform/engine/Component.h"

// The pair matchmaking beside the room layer. So far the wait for the
// partner that the host's invite-cancelled message ends.
class TeamRoomJoin : public engine::Component {
public:
    bool isWaitingForFriend = false;
};
