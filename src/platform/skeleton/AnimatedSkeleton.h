#pragma once

#include <optional>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace skeleton {

// Carries a skeleton on an object, beside the animator that plays it and the
// mesh renderer that draws it.
//
// The component fills that mesh: each slot's attachment in slot order, in the
// attachment's colour times the slot's, through the object's position and
// scale (a negative scale mirrors). It gives the mesh renderer the box of the
// shapes shown in its late step while the skeleton is updated, so that
// cameras cull by what is worn.
//
// The skeleton is built from the data asset when the component initialises
// (at Awake, or by Initialize), and is none until then or without data.
// While its mesh is not visible, the owner switches the component to its
// invisible update mode; "nothing" means the skeleton is not updated until
// the mesh is visible again.
class AnimatedSkeleton : public engine::Component, public engine::MeshFiller {
public:
    enum class UpdateMode { Nothing, FullUpdate };

    // Settings.
    engine::Ref<SkeletonData> skeletonDataAsset;
    UpdateMode updateWhenInvisible = UpdateMode::FullUpdate;

    // Null until built.
    Skeleton* skeleton() { return skeleton_ ? &*skeleton_ : nullptr; }
    const Skeleton* skeleton() const { return skeleton_ ? &*skeleton_ : nullptr; }

    // Builds a fresh skeleton from the data asset, or none without one. A
    // skeleton already built is kept unless overwrite is set.
    void Initialize(bool overwrite = false);

    // How the skeleton is updated now: fully while the mesh is visible, in
    // the invisible update mode while it is not.
    UpdateMode updateMode() const { return updateMode_; }
    void OnBecameVisible() { updateMode_ = UpdateMode::FullUpdate; }
    void OnBecameInvisible() { updateMode_ = updateWhenInvisible; }

    // The object's animator and mesh renderer; null without one.
    engine::Animator* animator() const;
    engine::MeshRenderer* meshRenderer() const;

    // The box around the attachments shown, in the skeleton's frame; an
    // empty box at the origin when none is shown or nothing is built.
    engine::Bounds ShapeBounds() const;
    // Gives the mesh renderer, when there is one, the box of the shapes now.
    void UpdateMeshBounds();

    void FillMesh(engine::DrawContext& context, const engine::DrawFrame& frame) const override;

    void Awake() override { Initialize(); }
    void LateUpdate() override;

private:
    std::optional<Skeleton> skeleton_;
    // The mesh renderer found last, looked for again once it is gone: the
    // box is given to it in every frame.
    mutable engine::Ref<engine::MeshRenderer> meshRenderer_;
    UpdateMode updateMode_ = UpdateMode::FullUpdate;
};

}  // namespace skeleton
