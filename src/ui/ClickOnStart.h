#pragma once

#include "platform/engine/Component.h"

// Before its first frame, calls the click listeners of the button on its
// object as if it had been clicked.
class ClickOnStart : public engine::Component {
public:
    void Start() override;
};
