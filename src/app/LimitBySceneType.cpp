/*
 * Switches its object off when the scene's type differs from its own; nothing here switches it
 * back on.
 */
#include "app/LimitBySceneType.h"

#include "app/SceneInformationManager.h"
#include "platform/engine/GameObject.h"

void LimitBySceneType::OnEnable() {
    Limit();
}

void LimitBySceneType::FixedUpdate() {
    Limit();
}

void LimitBySceneType::Limit() {
    const SceneInformationManager* scene = SceneInformationManager::Instance();
    if (scene != nullptr && scene->SceneInformation().sceneType != sceneType) gameObject().SetActive(false);
}
