#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/GraphicRaycaster.h"

// Registers the canvas raycaster of its object with the touch dispatcher on
// the main camera, trying once per fixed step until the camera and its
// dispatcher are there, and takes it out again when destroyed.
class AddGraphicRaycasterToMultiTouchHandler : public engine::Component {
public:
    // Put this canvas first in the dispatcher's list instead of last.
    bool priority = false;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster_;
    bool initialized_ = false;
};
