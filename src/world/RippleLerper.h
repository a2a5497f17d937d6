#pragma once

#include <algorithm>

#include "platform/engine/Component.h"

// Blends the ripple under the avatar between a weak and a strong one. So far
// the two requests and what they leave pending; the blending is to come.
class RippleLerper : public engine::Component {
public:
    // Seconds a strong ripple takes to build up.
    float weakToStrongTime = 0.25f;
    // The most weak ripple that can be pending.
    float maxWeakRippleToAdd = 3;

    // Seconds of strong ripple still to run.
    float strongTimeLeft = 0;
    // Weak ripple still to add.
    float weakAmountToAdd = 0;

    void DoStrong() { strongTimeLeft = weakToStrongTime; }
    void DoWeak(float amount) { weakAmountToAdd = std::min(weakAmountToAdd + amount, maxWeakRippleToAdd); }
};
