#pragma once

#include "app/PlayerJsonClass.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// The networked player. So far: the own-player registry, the records the
// session holder and the player manager hand it, and the camera target.
class Player_Controller_Mobile : public engine::Component {
public:
    // The own player; absent before it is spawned.
    static engine::Ref<Player_Controller_Mobile>& mine();

    // Set-up without the network, with the player's record.
    void ManualInstantiate(const PlayerJsonClass& record, bool isMine) {
        playerJsonClass = record;
        _willManualInstantiate = true;
        _isMine = isMine;
    }

    // Takes the player's updated record.
    void Refresh(const PlayerJsonClass& record) { thisPlayer = record; }

    // The transform the home island's cameras follow.
    engine::Ref<engine::GameObject> homeIslandCameraFollow;

    PlayerJsonClass playerJsonClass;
    PlayerJsonClass thisPlayer;
    bool _willManualInstantiate = false;
    bool _isMine = false;
};
