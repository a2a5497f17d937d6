#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

// The closet's preview camera: every late frame it stands over the own
// player, so its texture shows the live avatar with every change the closet
// makes. Without an own player it stays where it is.
class InventoryZoomRenderTextureCamera : public engine::Component {
public:
    // The local position at start; x and y are the offset from the player
    // followed, z the local depth kept.
    engine::Vector3 localPosOriginal{};

    // Puts the camera at the target's x and y plus the offset, at its own
    // world depth, and then back at the offset's local depth.
    static void Follow(engine::Transform& camera, const engine::Transform& target, engine::Vector3 localPosOriginal);

    // After the other late updates have moved the player, before the camera
    // renders.
    int ExecutionOrder() const override { return engine::Camera::kRenderOrder - 1; }
    void Start() override;
    void LateUpdate() override;
};
