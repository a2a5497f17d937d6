#pragma once

#include "ui/PopupBase.h"

// The popup that leaves the public arcade.
class PopupLeaveTizmoArcade : public PopupBase {
public:
    void Clicked() override;
};
