#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// On the main camera: a click on the sky closes the open closet, or else
// makes the own player hop on the spot. Clicks on anything else are left to
// their objects.
class CameraClickHandler : public engine::Component {
public:
    CameraClickHandler();

    void OnObjectClicked(engine::GameObject* clicked);
};
