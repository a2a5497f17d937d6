/*
 * Records the camera's local position once in Start, then reapplies it in every LateUpdate as an
 * offset from the own player.
 */
#include "avatar/InventoryZoomRenderTextureCamera.h"

#include "player/Player_Controller_Mobile.h"

void InventoryZoomRenderTextureCamera::Follow(engine::Transform& camera, const engine::Transform& target,
                                              engine::Vector3 localPosOriginal) {
    const engine::Vector3 player = target.position();
    camera.SetPosition({player.x + localPosOriginal.x, player.y + localPosOriginal.y, camera.position().z});
    // Read back after the world move, so that x and y keep its result while z returns to the
    // starting depth.
    const engine::Vector3 local = camera.localPosition();
    camera.SetLocalPosition({local.x, local.y, localPosOriginal.z});
}

void InventoryZoomRenderTextureCamera::Start() {
    localPosOriginal = transform().localPosition();
}

void InventoryZoomRenderTextureCamera::LateUpdate() {
    if (const Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get()) {
        Follow(transform(), mine->transform(), localPosOriginal);
    }
}
