#pragma once

#include "app/Singleton.h"
#include "app/TizmoRoomType.h"
#include "platform/engine/Ref.h"
#include "rooms/TeamRoomJoin.h"

// The room layer: enters and leaves shared rooms. Its members arrive with it.
class Pellmoor_Network : public Singleton<Pellmoor_Network> {
public:
    // The pair matchmaking component, when the room layer has one.
    engine::Ref<TeamRoomJoin> teamRoomJoin;

    // The type of the room to enter; set from outside.
    TizmoRoomType roomType = TizmoRoomType::Dating;

    // Begins entering the scene's room; called once per room scene by the
    // scene start. Entering arrives with the rooms.
    virtual void EnterPellmoor() {}

    // The local player is spawned in the current room.
    static bool& initialized();

    // Asks to leave the visit.
    static void playerDidLeaveGame() { _wantsToLeave() = true; }

    // A leave was asked for.
    static bool& _wantsToLeave();
};
