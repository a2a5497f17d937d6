#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// Destroys an object (its own when none is set, or when the one set is
// gone) once the current state of the first layer of the animator on its
// object has played to its end. It does so once: a target destroyed that
// way does not make it destroy its own object a frame later.
class DestroyOnAnimatorFinished : public engine::Component {
public:
    engine::Ref<engine::GameObject> toDestroy;
    // Taken before the first frame.
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void Update() override;

private:
    bool done_ = false;
};
