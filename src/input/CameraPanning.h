#pragma once

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class CameraPanArea;

// Sits on the main camera and moves its own object after every frame's
// updates: it follows the own player, pans to a fixed point while the own
// player stands in a pan area or sits on a seat that asks for a camera
// offset, zooms through the main camera's orthographic size, and after a pan
// eases back to plain following. Without an own player it does nothing. The
// room layer keeps it switched off until the own player has been placed.
class CameraPanning : public engine::Component {
public:
    // Share of the remaining distance (and zoom) closed per frame while
    // panning.
    float panningResponsivenessRatio = 0.05f;
    // The camera's depth while panning and easing back.
    float constZ = -10;
    // The easing back after a pan lasts this long, counted in fixed steps.
    float smoothCooldownTime = 1;
    // The orthographic size is the size taken at start divided by this.
    float zoom = 1;
    // The scene's pan areas in the order they registered; the last one that
    // wants the pan decides.
    std::vector<engine::Ref<CameraPanArea>> cameraPanAreas;
    // Ignore the camera offset of seats.
    bool disableCameraPan = false;
    // Plain following: with useLerp the share of the distance closed per
    // frame, otherwise a critically damped spring of smoothDampTime.
    float smoothTime = 0.2f;
    float smoothDampTime = 0.08f;
    engine::Vector3 smoothDampVelocity{};
    bool useLerp = true;

    // 1 right after a pan, falling to 0 while easing back.
    float _smoothCooldown = 0;
    float _orthographicSizeOriginal = 0;

    // After the other late updates, before the camera brain and the render.
    int ExecutionOrder() const override { return engine::Camera::kRenderOrder - 2; }
    void Start() override;
    void LateUpdate() override;
};
