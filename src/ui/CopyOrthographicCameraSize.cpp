/*
 * Copies the size a single time, so later changes to the source camera are not followed; if either
 * camera is missing, nothing changes.
 */
#include "ui/CopyOrthographicCameraSize.h"

#include "platform/engine/GameObject.h"

void CopyOrthographicCameraSize::Start() {
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    engine::Camera* source = copyFrom.Get();
    if (camera != nullptr && source != nullptr) camera->SetOrthographicSize(source->orthographicSize());
}
