#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

// Keeps its object at another object's position plus an offset, after every
// frame's updates.
class SetPositionToOtherTransform : public engine::Component {
public:
    // The object whose transform is followed.
    engine::Ref<engine::GameObject> otherTransform;
    engine::Vector3 offset{};

    void LateUpdate() override;
};
