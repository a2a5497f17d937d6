#pragma once

#include "platform/engine/Component.h"

// Switches its object off in its first fixed step, and only then: switched
// on again later, the object stays on.
class DisableOnFirstUpdate : public engine::Component {
public:
    bool _didDisable = false;

    void FixedUpdate() override;
};
