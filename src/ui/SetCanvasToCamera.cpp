/*
 * Looks up the canvas once at start, then searches the cameras each frame only while that canvas
 * exists and has no world camera. Finding one ends the search.
 */
#include "ui/SetCanvasToCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"

void SetCanvasToCamera::Start() {
    canvas_ = gameObject().GetComponent<engine::Canvas>();
}

void SetCanvasToCamera::Update() {
    engine::Canvas* canvas = canvas_.Get();
    if (canvas == nullptr || canvas->worldCamera() != nullptr) return;
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
        if (camera->gameObject().name() == cameraName) canvas->SetWorldCamera(camera);
    }
}
