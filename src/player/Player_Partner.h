#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Player_Controller_Mobile;

// Finds the player this user entered the room with.
class Player_Partner : public engine::Component {
public:
    // The player registered under the room layer's partner id, or null.
    Player_Controller_Mobile* GetPartner() const;

    engine::Ref<Player_Controller_Mobile> playerControllerMobile;
};
