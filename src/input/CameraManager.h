#pragma once

#include <vector>

#include "app/Singleton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/VirtualCamera.h"

class Player_Controller_Mobile;

// Points the home island's virtual cameras and follower objects at the
// offline player, and sets camera priorities for the tutorial.
class CameraManager : public Singleton<CameraManager> {
public:
    // The highest priority among them drives the main camera.
    std::vector<engine::Ref<engine::VirtualCamera>> virtualCameras;
    // Objects carried along with the player.
    std::vector<engine::Ref<engine::GameObject>> camerasToFollowPlayer;

    static engine::Camera* MainCamera() { return engine::Camera::main(); }

    // Every virtual camera follows the player's home-island camera target.
    void SetVirtualCamerasToPlayer(const Player_Controller_Mobile& player);
    // Every follower object moves below that target, keeping its world place.
    void SetCamerasToFollowPlayer(const Player_Controller_Mobile& player);
    // Every virtual camera follows the target (none: its own object).
    void SetCameraFocus(engine::Transform* target);
    // An index outside the list logs an error and changes nothing.
    void SetVirtualCameraPriority(int index, int priority);
};
