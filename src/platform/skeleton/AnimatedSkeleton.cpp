#include "platform/skeleton/AnimatedSkeleton.h"

#include "platform/engine/GameObject.h"

namespace skeleton {

void AnimatedSkeleton::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    const SkeletonData* data = skeletonDataAsset.Get();
    if (data != nullptr) {
        skeleton_.emplace(*data);
    } else {
        skeleton_.reset();
    }
}

engine::Animator* AnimatedSkeleton::animator() const {
    return gameObject().GetComponent<engine::Animator>();
}

engine::MeshRenderer* AnimatedSkeleton::meshRenderer() const {
    return gameObject().GetComponent<engine::MeshRenderer>();
}

}  // namespace skeleton
