#pragma once

#include "platform/engine/Component.h"

// Stick input to body velocity. So far: whose player it moves and the stick
// it is handed; switched off, it runs no fixed step and the stick drives
// nothing.
class Player_Movement : public engine::Component {
public:
    // Connects the on-screen stick to this player.
    virtual void SetJoystickInput() {}

    bool isMine = false;
};
