/*
 * Looks up the transform of a player's home-island camera target and hands it to two lists: the
 * virtual cameras take it as their follow target, the follower objects as their parent. List
 * entries whose object is absent are passed over.
 */
#include "input/CameraManager.h"

#include <string>

#include "platform/engine/Log.h"
#include "player/Player_Controller_Mobile.h"

namespace {

engine::Transform* FollowTarget(const Player_Controller_Mobile& player) {
    engine::GameObject* target = player.homeIslandCameraFollow.Get();
    return target != nullptr ? &target->transform() : nullptr;
}

}  // namespace

void CameraManager::SetVirtualCamerasToPlayer(const Player_Controller_Mobile& player) {
    SetCameraFocus(FollowTarget(player));
}

void CameraManager::SetCamerasToFollowPlayer(const Player_Controller_Mobile& player) {
    engine::Transform* target = FollowTarget(player);
    // Without a target the followers keep their present parent, whereas SetVirtualCamerasToPlayer
    // passes the null on to the cameras.
    if (target == nullptr) return;
    for (auto& follower : camerasToFollowPlayer) {
        if (engine::GameObject* object = follower.Get()) object->transform().SetParent(target, true);
    }
}

void CameraManager::SetCameraFocus(engine::Transform* target) {
    for (auto& camera : virtualCameras) {
        if (engine::VirtualCamera* virtualCamera = camera.Get()) virtualCamera->SetFollow(target);
    }
}

void CameraManager::SetVirtualCameraPriority(int index, int priority) {
    // The size is cast to int so that a negative index is compared as a signed number. With three
    // cameras the valid indexes are 0 to 2.
    if (index < 0 || index >= static_cast<int>(virtualCameras.size())) {
        engine::Log::Error("index " + std::to_string(index) + " is higher than ");
        return;
    }
    if (engine::VirtualCamera* camera = virtualCameras[static_cast<std::size_t>(index)].Get()) {
        camera->SetPriority(priority);
    }
}
