#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// A plain follower a scene may carry instead of the panning camera: its
// object stands on the target's x and y, at the camera depth.
class Camera_Follow : public engine::Component {
public:
    // The target's object; absent once it is destroyed.
    engine::Ref<engine::GameObject> target;

    void Update() override;
};
