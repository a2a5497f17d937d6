#pragma once

#include "platform/engine/Component.h"

// When created, switches off every direct child of its object.
class DisableChildrenOnCreate : public engine::Component {
public:
    void Awake() override;
};
