/*
 * Copies the target's x and y every frame and stays put while there is no target.
 */
#include "input/Camera_Follow.h"

void Camera_Follow::Update() {
    engine::GameObject* followed = target.Get();
    if (followed == nullptr) return;
    engine::Vector3 at = followed->transform().position();
    transform().SetPosition({at.x, at.y, -10});
}
