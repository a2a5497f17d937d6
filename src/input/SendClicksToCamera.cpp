/*
 * Answers the touch message by sending two others, the first to the camera's object and the second
 * to its own.
 */
#include "input/SendClicksToCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Messages.h"

SendClicksToCamera::SendClicksToCamera() {
    Answer<std::shared_ptr<MyTouch>>("OnMyTouchDown",
                                     [this](std::shared_ptr<MyTouch>& touch) { OnMyTouchDown(touch); });
}

void SendClicksToCamera::Start() {
    if (!myCamera) myCamera = engine::Camera::main();
}

void SendClicksToCamera::OnMyTouchDown(const std::shared_ptr<MyTouch>& /*touch*/) {
    // Covers a camera that appeared after the start; the one found is kept for later touches.
    if (!myCamera) myCamera = engine::Camera::main();
    if (engine::Camera* camera = myCamera.Get()) {
        camera->gameObject().SendMessage("OnObjectClicked", &gameObject(), engine::SendMessageOptions::RequireReceiver);
    }
    // Goes out even when no camera was found.
    gameObject().SendMessage("OnThisClicked", engine::SendMessageOptions::DontRequireReceiver);
}
