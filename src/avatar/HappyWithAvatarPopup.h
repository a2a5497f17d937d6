#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/AnimatedSkeleton.h"

// The content of the popup that asks whether the user is happy with the
// first avatar: a copy of the own avatar on a skeleton of its own, greeting
// from its idle pose each time the popup shows. The outfit is put on once
// per showing and its colours every late frame; without an own player (or
// its outfit) the skeleton keeps what it shows.
class HappyWithAvatarPopup : public engine::Component {
public:
    static constexpr const char* kIdleState = "idle";
    static constexpr const char* kHelloTrigger = "hello";

    engine::Ref<skeleton::AnimatedSkeleton> animatedSkeleton;
    engine::Ref<engine::Animator> animator;
    // The outfit has been put on since the popup was shown.
    bool _skinInit = false;

    void OnEnable() override;
    void LateUpdate() override;
};
