#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// Keeps an object shown only while its own object is not higher (world y)
// than a target's transform, checked after every frame's updates. The
// avatar editor sets the target.
class HideChildAboveTransform : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectToHide;
    // The object whose transform is compared with.
    engine::Ref<engine::GameObject> target;

    void LateUpdate() override;
};
