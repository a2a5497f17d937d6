/*
 * Keeps a preview camera at its starting offset from a target object: the setters only swap the
 * target, and LateUpdate moves the camera, first filling an empty target with the own player.
 */
#include "avatar/OtherPlayerZoomRenderTextureCamera.h"

#include "avatar/InventoryZoomRenderTextureCamera.h"
#include "player/Player_Controller_Mobile.h"

void OtherPlayerZoomRenderTextureCamera::SetCameraToPlayer(engine::Transform* target) {
    targetPlayer = target != nullptr ? &target->gameObject() : nullptr;
}

// Needs Start to have run: before that the saved reference is empty, and LateUpdate would pick the
// own player.
void OtherPlayerZoomRenderTextureCamera::SetCameraToEmpty() {
    targetPlayer = transformOriginal;
}

void OtherPlayerZoomRenderTextureCamera::Start() {
    localPosOriginal = transform().localPosition();
    transformOriginal = &gameObject();
}

void OtherPlayerZoomRenderTextureCamera::LateUpdate() {
    if (!targetPlayer) {
        if (Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get()) targetPlayer = &mine->gameObject();
    }
    const engine::GameObject* target = targetPlayer.Get();
    // Following itself, the camera would climb by its offset every frame.
    if (target == nullptr || target == &gameObject()) return;
    InventoryZoomRenderTextureCamera::Follow(transform(), target->transform(), localPosOriginal);
}
