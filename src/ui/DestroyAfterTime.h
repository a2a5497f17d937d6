#pragma once

#include "platform/engine/Component.h"

// Destroys its object in the first fixed step in which the fixed steps
// counted so far have reached destroyTime (with 0: in the first step).
class DestroyAfterTime : public engine::Component {
public:
    float destroyTime = 0;
    float _destroyTimer = 0;

    void FixedUpdate() override;
};
