#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {

// A camera placement the world can switch to: it follows a target (or, with
// none, stands where its own object stands) with a lens of its own size. Of
// the enabled ones on active objects, the one of highest priority drives the
// camera carrying a CameraBrain; on equal priorities the one enabled last.
class VirtualCamera : public Component {
public:
    // The enabled virtual camera that drives the camera; null when none is.
    static VirtualCamera* Live();

    // Null when none is set, or once its object is destroyed.
    Transform* follow() const;
    void SetFollow(Transform* target);
    float lensOrthographicSize() const { return lensOrthographicSize_; }
    void SetLensOrthographicSize(float size) { lensOrthographicSize_ = size; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // The x and y the camera is brought to: the target's, or its own.
    Vector2 TargetPoint() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> follow_;
    float lensOrthographicSize_ = 5;
    int priority_ = 10;
};

// Sits on the main camera's object. After the other late updates and before
// the camera renders, the live virtual camera cuts the camera to its target
// point (the camera keeps its z) and sets its orthographic size to the lens
// size. With no live virtual camera the camera is left as it is.
class CameraBrain : public Component {
public:
    // The virtual camera that drove the camera in the last late step.
    VirtualCamera* activeVirtualCamera() const { return active_.Get(); }

    int ExecutionOrder() const override { return Camera::kRenderOrder - 1; }
    void LateUpdate() override;

private:
    Ref<VirtualCamera> active_;
};

}  // namespace engine
