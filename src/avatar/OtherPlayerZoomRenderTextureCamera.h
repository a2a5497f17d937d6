#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

// A preview camera that follows a chosen player every late frame, as the
// closet's camera follows the own player; the kick tool points it at the
// player picked in its list. With nothing chosen it takes the own player
// once there is one.
class OtherPlayerZoomRenderTextureCamera : public engine::Component {
public:
    // As the closet camera's: the offset from the player and the local depth.
    engine::Vector3 localPosOriginal{};
    // The object whose transform is followed; none follows the own player.
    engine::Ref<engine::GameObject> targetPlayer;
    // The camera's own transform, taken at start.
    engine::Ref<engine::GameObject> transformOriginal;

    void SetCameraToPlayer(engine::Transform* target);
    // Points the camera at its own transform: it stands still, away from
    // any player.
    void SetCameraToEmpty();

    int ExecutionOrder() const override { return engine::Camera::kRenderOrder - 1; }
    void Start() override;
    void LateUpdate() override;
};
