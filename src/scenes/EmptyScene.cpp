#include "app/LoadNextScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/Scenes.h"

namespace scenes {

// The bridge scene passed through between two content scenes: its driver
// sees the content loader start the goal scene.
void BuildEmpty(engine::Scene&) {
    auto& driver = engine::GameObject::Create("LoadNextScene").AddComponent<LoadNextScene>();
    driver.contentLoadingScreenTemplate = ContentLoadingScreenTemplate();
}

}  // namespace scenes
