#pragma once

#include <cstdint>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Restarts a preview camera whenever this component is shown: the camera is
// off for exactly one frame and on again from the next, so it starts afresh
// on the picture it is shown in.
class InventorySkinCameraScaleBugfix : public engine::Component {
public:
    engine::Ref<engine::Camera> myCamera;
    // Frames since the restart began; rests at 2.
    std::int32_t _waitCycles = 0;

    // Restarts the camera now.
    void StartFix() { _waitCycles = 0; }

    void OnEnable() override { StartFix(); }
    void Update() override;
};
