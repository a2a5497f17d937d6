#include "input/AddCamerasToStackByName.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"

void AddCamerasToStackByName::Start() {
    auto* own = gameObject().GetComponent<engine::Camera>();
    if (own == nullptr) return;
    // Overlay cameras are often kept inactive until a screen shows them.
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>(true)) {
        for (const std::string& name : camerasToAdd) {
            if (camera->gameObject().name() == name) own->cameraStack().emplace_back(camera);
        }
    }
}
