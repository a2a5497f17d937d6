#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// A seat a player hops onto. So far only how it moves the camera while the
// own player sits on it.
class SitPoint : public engine::Component {
public:
    // While the own player sits here the camera pans to GetCameraOffsetWorld.
    bool useCameraOffset = false;
    // A point local to the seat, or a world point when the flag below is set
    // (many seats of one stand can share one target).
    engine::Vector2 cameraOffset{};
    bool cameraOffsetIsWorldCoordinate = false;
    // The camera's zoom while the own player sits here; 1 leaves it.
    float cameraZoom = 1;

    // The camera target as a world point.
    engine::Vector2 GetCameraOffsetWorld() const;

    // A zoom of 0 in the scene data means "unchanged".
    void Awake() override;
};
