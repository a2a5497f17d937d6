#pragma once

#include "platform/engine/Component.h"

// Receives the host's "quitGame": leave the room.
class PellmoorNativeCommands : public engine::Component {
public:
    void quitGame();
    void Awake() override;
};
