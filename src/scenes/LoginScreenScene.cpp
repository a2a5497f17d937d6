#include "app/LoadSingletonOnCreate.h"
#include "app/SetPersistent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

// The persistent managers of the world, made once by the start scene's loader
// and kept until logout.
engine::TemplatePtr ManagersTemplate() {
    if (auto existing = engine::Templates::Find("Managers")) return existing;
    return engine::Templates::Register("Managers",
                                       [](engine::GameObject& root) { root.AddComponent<SetPersistent>(); });
}

void BuildLoginScreen(engine::Scene&) {
    engine::GameObject::Create("Main Camera").SetTag("MainCamera");
    engine::GameObject::Create("Loaders").AddComponent<LoadSingletonOnCreate>(ManagersTemplate());
}

}  // namespace

void RegisterBuildScenes() {
    if (!engine::SceneManager::IsRegistered(kLoginScreen)) {
        engine::SceneManager::Register(kLoginScreen, BuildLoginScreen);
    }
}

}  // namespace scenes
