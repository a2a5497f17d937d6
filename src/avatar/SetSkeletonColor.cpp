/*
 * Paints the slots of one skeleton in a set colour through Tint, which SetColor calls on request
 * and LateUpdate calls each frame while setEveryFrame is on.
 */
#include "avatar/SetSkeletonColor.h"

#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace {
constexpr const char* kNoSkeleton = "SetSkeletonColor: no skeleton to tint";
}  // namespace

bool SetSkeletonColor::Tint() const {
    skeleton::AnimatedSkeleton* animated = animatedSkeleton.Get();
    skeleton::Skeleton* tinted = animated != nullptr ? animated->skeleton() : nullptr;
    if (tinted == nullptr) return false;
    for (skeleton::Slot& slot : tinted->slots()) slot.SetColor(color);
    return true;
}

void SetSkeletonColor::SetColor() {
    if (!Tint()) engine::Log::Warning(kNoSkeleton);
}

void SetSkeletonColor::LateUpdate() {
    if (!setEveryFrame) return;
    const bool tinted = Tint();
    if (!tinted && !reportedMissing_) engine::Log::Warning(kNoSkeleton);
    // Cleared as soon as a skeleton is there, so losing it later is reported again.
    reportedMissing_ = !tinted;
}
