#include "app/SceneLoader.h"

#include "app/DefaultSpawnPoint.h"
#include "platform/engine/Application.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"
#include "ui/HierarchyUtil.h"

void SceneLoader::Awake() {
    engine::Application::SetTargetFrameRate(targetFrameRate);
    Singleton::Awake();
    if (IsDuplicate()) return;
    HierarchyUtil::SetChildrenActive(gameObject(), true);

    auto* base = engine::FindObjectOfType<SceneBase>();
    if (base == nullptr) {
        engine::Log::Error("Don't forget to add SceneBase to your scene!");
    } else if (engine::Scene* active = engine::SceneManager::GetActiveScene();
               active != nullptr && base->gameObject().name() != active->name()) {
        engine::Log::Error("SceneBase name should match scene name.");
    }
}

void SceneLoader::MoveToScene(const std::string& name, engine::GameObject* object) {
    for (auto& [baseName, root] : allBases) {
        if (root) root->SetActive(false);
    }
    gameObject().BroadcastMessage("OnChangeScene", name);

    std::optional<std::string> previous = sceneId;
    auto found = allBases.find(name);
    if (found != allBases.end() && found->second) {
        found->second->SetActive(true);
        sceneId = name;
    } else {
        // Its SceneBase registers it and makes it current once it starts.
        engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    }
    teleportFrom = previous;
    objectToTeleport = object;
    teleportWaitFrames = 1;
}

void SceneLoader::LateUpdate() {
    if (!teleportFrom) return;
    // Waits until the arriving sub-scene's spawn points exist.
    if (teleportWaitFrames-- > 0) return;
    for (DefaultSpawnPoint* point : engine::FindObjectsOfType<DefaultSpawnPoint>()) {
        if (point->comingFromScene == *teleportFrom && objectToTeleport) {
            objectToTeleport->transform().SetPosition(point->transform().position());
        }
    }
    teleportFrom.reset();
}

void SceneBase::OnEnable() {
    int layer = engine::LayerMask::NameToLayer("player_collider");
    if (layer >= 0) engine::Physics2D::IgnoreLayerCollision(layer, layer, ignorePvpCollisionsInThisScene);
}

void SceneBase::Start() {
    SceneLoader* loader = SceneLoader::Instance();
    if (loader == nullptr) {
        engine::Log::Error(gameObject().name() + ": SceneBase started without a SceneLoader");
        return;
    }
    const std::string& name = gameObject().name();
    if (loader->allBases.count(name) != 0) {
        engine::Log::Error("SceneBase " + name + " is registered already");
        return;
    }
    loader->allBases.emplace(name, engine::Ref<engine::GameObject>(&gameObject()));
    loader->sceneId = name;
}
