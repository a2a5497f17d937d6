#pragma once

#include "platform/engine/Component.h"

namespace hostreceivers {
struct Answering;
}  // namespace hostreceivers

// Receives the host's "quitGame": leave the room.
class PellmoorNativeCommands : public engine::Component {
public:
    void quitGame();
    void Awake() override;

private:
    friend struct hostreceivers::Answering;
};
