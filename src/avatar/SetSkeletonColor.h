#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/AnimatedSkeleton.h"

// Tints every slot of a skeleton with one colour: on request, and after
// every frame's updates while setEveryFrame is set, so that the tint wins
// over whatever coloured the slots during the frame.
class SetSkeletonColor : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<skeleton::AnimatedSkeleton> animatedSkeleton;
    engine::Color color = engine::Color::White();
    bool setEveryFrame = false;

    // Without a skeleton nothing is tinted, and that is logged.
    void SetColor();

    void LateUpdate() override;

private:
    // Whether there was a skeleton to tint.
    bool Tint() const;

    // A missing skeleton is reported once, not in every frame it stays
    // missing.
    bool reportedMissing_ = false;
};
