/*
 * Builds a live skeleton from its data asset, gives the mesh renderer a box around what the slots
 * show, and paints the slots when the mesh is filled. Bounds and drawing walk the same slots and
 * skip the empty ones, so the box covers just what is drawn. Neither keeps a copy of slot state: a
 * changed attachment appears at the next fill, but reaches the box only at the next full late
 * update or explicit call.
 */
#include "platform/skeleton/AnimatedSkeleton.h"

#include <algorithm>

#include "platform/engine/DrawContext.h"
#include "platform/engine/GameObject.h"

namespace skeleton {

void AnimatedSkeleton::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    const SkeletonData* data = skeletonDataAsset.Get();
    if (data != nullptr) {
        // An overwrite destroys the old skeleton with its slots: slot pointers taken earlier
        // dangle, and a skin or attachment set since is lost.
        skeleton_.emplace(*data);
    } else {
        skeleton_.reset();
    }
}

engine::Animator* AnimatedSkeleton::animator() const {
    return gameObject().GetComponent<engine::Animator>();
}

engine::MeshRenderer* AnimatedSkeleton::meshRenderer() const {
    if (engine::MeshRenderer* found = meshRenderer_.Get()) return found;
    meshRenderer_ = gameObject().GetComponent<engine::MeshRenderer>();
    return meshRenderer_.Get();
}

engine::Bounds AnimatedSkeleton::ShapeBounds() const {
    // Worked out for every skeleton seen in every frame: the corners are
    // gathered first and made into a box once.
    engine::Vector2 lo, hi;
    bool any = false;
    if (skeleton_) {
        for (const Slot& slot : skeleton_->slots()) {
            const Attachment* attachment = slot.attachment().get();
            if (attachment == nullptr) continue;
            const engine::Vector2 min = attachment->area.min(), max = attachment->area.max();
            // The first box seeds both corners. Starting from the origin instead would stretch the
            // result: one shape from (1, 1) to (2, 3) would give (0, 0) to (2, 3).
            if (any) {
                lo = {std::min(lo.x, min.x), std::min(lo.y, min.y)};
                hi = {std::max(hi.x, max.x), std::max(hi.y, max.y)};
            } else {
                lo = min;
                hi = max;
                any = true;
            }
        }
    }
    return any ? engine::Bounds::FromMinMax(lo, hi) : engine::Bounds();
}

void AnimatedSkeleton::UpdateMeshBounds() {
    if (engine::MeshRenderer* mesh = meshRenderer()) mesh->SetLocalBounds(ShapeBounds());
}

void AnimatedSkeleton::LateUpdate() {
    // A skeleton that is not updated keeps its last box, as it keeps its look.
    if (updateMode_ == UpdateMode::FullUpdate) UpdateMeshBounds();
}

void AnimatedSkeleton::FillMesh(engine::DrawContext& context, const engine::DrawFrame& frame) const {
    if (!skeleton_) return;
    for (const Slot& slot : skeleton_->slots()) {
        const Attachment* attachment = slot.attachment().get();
        if (attachment == nullptr) continue;
        const engine::Color color = attachment->color * slot.color();
        if (attachment->shape == Attachment::Shape::Ellipse) {
            context.FillEllipse(frame, attachment->area, color);
        } else {
            context.FillRectangle(frame, attachment->area, color);
        }
    }
}

}  // namespace skeleton
