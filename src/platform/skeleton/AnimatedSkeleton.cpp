#include "platform/skeleton/AnimatedSkeleton.h"

#include "platform/engine/DrawContext.h"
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

engine::Bounds AnimatedSkeleton::ShapeBounds() const {
    engine::Bounds box;
    bool any = false;
    if (skeleton_) {
        for (const Slot& slot : skeleton_->slots()) {
            const Attachment* attachment = slot.attachment().get();
            if (attachment == nullptr) continue;
            const engine::Rect& area = attachment->area;
            auto shape = engine::Bounds::FromMinMax(area.min(), area.max());
            if (any) {
                box.Encapsulate(shape);
            } else {
                box = shape;
                any = true;
            }
        }
    }
    return box;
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
