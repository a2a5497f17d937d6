#pragma once

#include "platform/engine/Component.h"

// The player's colliders. So far: whether it is the own player's.
class Player_Collisions : public engine::Component {
public:
    bool isMine = false;
};
