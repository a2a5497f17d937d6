#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Before its first frame, gives the camera on its object another camera's
// orthographic size.
class CopyOrthographicCameraSize : public engine::Component {
public:
    engine::Ref<engine::Camera> copyFrom;

    void Start() override;
};
