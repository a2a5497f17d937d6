#include "world/SitPoint.h"

#include "platform/engine/GameObject.h"

engine::Vector2 SitPoint::GetCameraOffsetWorld() const {
    if (cameraOffsetIsWorldCoordinate) return cameraOffset;
    engine::Vector3 world = transform().TransformPoint({cameraOffset.x, cameraOffset.y, 0});
    return {world.x, world.y};
}

void SitPoint::Awake() {
    if (cameraZoom == 0) cameraZoom = 1;
}
