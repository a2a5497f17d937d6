/*
 * Gives the canvas the main camera once, on waking.
 */
#include "ui/SceneLoaderCameraSet.h"

#include "platform/engine/Camera.h"
#include "platform/engine/ui/Canvas.h"

void SceneLoaderCameraSet::Awake() {
    if (engine::Canvas* target = canvas.Get()) target->SetWorldCamera(engine::Camera::main());
}
