#include "app/PauseManager.h"

#include <algorithm>
#include <utility>

#include "bridge/NativeConnectionManager.h"
#include "input/MyInputManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

void PauseManager::SetPause() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    const bool allowed = active != nullptr &&
                         std::find(allowedScenes.begin(), allowedScenes.end(), active->name()) != allowedScenes.end();
    if (!allowed) {
        engine::Log::Warning("Pause not allowed in this scene!");
        return;
    }
    std::vector<engine::GameObject*> roots = active->GetRootGameObjects();
    const std::vector<engine::GameObject*> kept = GetPersistentObjects();
    roots.insert(roots.end(), kept.begin(), kept.end());
    for (engine::GameObject* object : roots) {
        if (StaysActive(*object)) continue;
        object->SetActive(false);
        _currentlyPaused.emplace_back(object);
    }
}

void PauseManager::SetUnpause() {
    // Taken out first: an object woken here may pause again, and what that
    // pause adds belongs to the next resume.
    std::vector<engine::Ref<engine::GameObject>> paused = std::move(_currentlyPaused);
    _currentlyPaused.clear();
    for (const auto& ref : paused) {
        if (engine::GameObject* object = ref.Get()) object->SetActive(true);
    }
    if (MyInputManager* input = MyInputManager::Instance()) input->JoystickOffsetRefresh();
}

void PauseManager::PauseFor5Seconds() {
    StartRoutine(PauseFor5SecondsRoutine());
}

engine::Routine PauseManager::PauseFor5SecondsRoutine() {
    SetPause();
    co_await engine::WaitSeconds{5};
    SetUnpause();
}

std::vector<engine::GameObject*> PauseManager::GetPersistentObjects() {
    // The kept set is reached through an object moved into it.
    engine::GameObject& probe = engine::GameObject::Create("PauseManager probe");
    try {
        engine::DontDestroyOnLoad(probe);
        std::vector<engine::GameObject*> roots = probe.scene()->GetRootGameObjects();
        // Left out: the probe, and earlier probes of this frame still waiting
        // for their destruction.
        std::erase_if(roots,
                      [&](const engine::GameObject* root) { return root == &probe || root->IsDestroyRequested(); });
        engine::Destroy(&probe);
        return roots;
    } catch (...) {
        engine::Destroy(&probe);
        throw;
    }
}

void PauseManager::OnDestroy() {
    std::vector<engine::Ref<engine::GameObject>> paused = std::move(_currentlyPaused);
    _currentlyPaused.clear();
    std::vector<engine::Ref<engine::GameObject>> inScenes;
    for (const auto& ref : paused) {
        engine::GameObject* object = ref.Get();
        if (object == nullptr || object->IsDestroyRequested()) continue;
        // The kept ones at once, before a next scene starts without them.
        if (engine::IsKeptAcrossScenes(*object)) {
            object->SetActive(true);
        } else {
            inScenes.push_back(ref);
        }
    }
    // Whether a scene object outlives this manager (a scene change takes
    // both) is known only once this frame's destruction is done.
    if (!inScenes.empty()) {
        engine::World::PostToMainThread([inScenes = std::move(inScenes)] {
            for (const auto& ref : inScenes) {
                if (engine::GameObject* object = ref.Get()) object->SetActive(true);
            }
        });
    }
}

bool PauseManager::StaysActive(const engine::GameObject& object) const {
    return &object == &gameObject() || !object.activeSelf() || object.name() == "KeepAcrossScenes" ||
           object.GetComponent<NativeConnectionManager>() != nullptr ||
           std::any_of(whitelist.begin(), whitelist.end(), [&](const auto& ref) { return ref.Is(&object); });
}
