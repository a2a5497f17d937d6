/*
 * Picks one virtual camera and brings the real camera to it. Virtual cameras enter a shared list
 * when enabled and leave it when disabled; in each late update the brain scans that list for the
 * highest priority, then copies the winner's target point and lens size to the Camera on its own
 * object.
 */
#include "platform/engine/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Statics.h"

namespace engine {

namespace {
// Enabled virtual cameras on active objects, in the order they were enabled.
// Each leaves through OnDisable (also when destroyed), so plain pointers do.
std::vector<VirtualCamera*>& EnabledVirtualCameras() {
    static ResettableStatic<std::vector<VirtualCamera*>> cameras;
    return cameras.Get();
}
}  // namespace

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* live = nullptr;
    // Later entries win ties, hence >=.
    for (VirtualCamera* camera : EnabledVirtualCameras()) {
        // With priorities 10, 20, 20 in the list, the third entry wins.
        if (live == nullptr || camera->priority_ >= live->priority_) live = camera;
    }
    return live;
}

Transform* VirtualCamera::follow() const {
    GameObject* target = follow_.Get();
    return target != nullptr ? &target->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) {
    follow_ = target != nullptr ? &target->gameObject() : nullptr;
}

Vector2 VirtualCamera::TargetPoint() const {
    const Transform* target = follow();
    return static_cast<Vector2>((target != nullptr ? target : &transform())->position());
}

void VirtualCamera::OnEnable() {
    EnabledVirtualCameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledVirtualCameras(), this);
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::Live();
    // Recorded before the early return, so it turns null when nothing is live and is set even if
    // the object has no Camera.
    active_ = live;
    Camera* camera = gameObject().GetComponent<Camera>();
    if (live == nullptr || camera == nullptr) return;
    Vector2 point = live->TargetPoint();
    Transform& t = camera->transform();
    t.SetPosition({point.x, point.y, t.position().z});
    camera->SetOrthographicSize(live->lensOrthographicSize());
}

}  // namespace engine
