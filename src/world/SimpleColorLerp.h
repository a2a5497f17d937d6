#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Flashes the image of its object: activated, the colour fades from
// activatedColor back to idleColor. So far the colours and the restart; the
// fade itself is to come.
class SimpleColorLerp : public engine::Component {
public:
    engine::Color idleColor;
    engine::Color activatedColor;
    // Seconds of the fade back to idle.
    float fadeToIdleTime = 1;
    // Above 0 while the fade runs.
    float progress = 0;

    void ColorActivate() { progress = fadeToIdleTime; }
};
