#pragma once

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"
#include "rooms/SynchronizedState.h"

// Keeps the playback position of an animation state in step: the owner
// shares the normalized time of the current state of one layer (whole
// loops included), the others play that state from it. Back from the
// background the state moves on by the time spent away.
class SynchronizedAnimationPosition : public SynchronizedState {
public:
    engine::Ref<engine::Animator> animator;
    int layerIndex = 0;

protected:
    float CurrentState() override;
    void ApplyState(float state) override;
    void CatchUp(double elapsed) override;
    std::string LogName() const override { return "SynchronizedAnimationPosition"; }
};
