#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/PopupManager.h"

// Closes the connection notices once the own player is in the room, and in
// the first pair or land room of a scene shows the welcome screen instead.
class ConnectingPopup : public engine::Component {
public:
    engine::Ref<PopupManager> popupManager;
    // Waited once per scene after the player is in, before the notice goes.
    float holdTime = 0.25f;
    bool _didDisplayWelcome = false;

    void FixedUpdate() override;
};
