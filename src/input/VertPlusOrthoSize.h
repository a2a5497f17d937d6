#pragma once

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/VirtualCamera.h"

// Keeps the visible width of cameras constant on screens of any aspect: the
// width that referenceSize shows at referenceAspect (width over height).
class VertPlusOrthoSize : public engine::Component {
public:
    float referenceSize = 13;
    float referenceAspect = 0.5f;
    std::vector<engine::Ref<engine::Camera>> camerasToModfy;
    // Their lens sizes are set too.
    std::vector<engine::Ref<engine::VirtualCamera>> virtualCameras;
    // Set the sizes every frame, not only when the screen changes.
    bool keepUpdating = false;

    // The screen size last seen; -1 before the first frame.
    int _oldScreenWidth = -1;
    int _oldScreenHeight = -1;

    void Update() override;
};
