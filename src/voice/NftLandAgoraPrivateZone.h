#pragma once

#include "app/Singleton.h"

class AgoraPrivateRoom;

// A land's voice coordinator: in land scenes the seats' private voice rooms
// are joined and left through it, so that one is active at a time. Its
// behaviour comes with voice.
class NftLandAgoraPrivateZone : public Singleton<NftLandAgoraPrivateZone> {
public:
    // Makes the room the land's active private room and joins it.
    virtual void JoinPrivateRoom(AgoraPrivateRoom* /*room*/) {}
    // Leaves the active private room.
    virtual void LeavePrivateRoom() {}
};
