#pragma once

#include "platform/engine/Component.h"

// When created, switches the canvas scaler on its object to scale with the
// screen size.
class FixPhysicalSizeCanvasInEditor : public engine::Component {
public:
    void Awake() override;
};
