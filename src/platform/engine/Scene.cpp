/*
 * Keeps the scene registry, answers queries about loaded scenes and queues load requests, all in
 * the one shared State(). A build index is a position in the registry, and loading by name is
 * turned into loading by index. LoadScene builds nothing itself: it checks the index and appends a
 * request. Scenes own their root objects through shared pointers, and DontDestroyOnLoad moves that
 * ownership to the kept set.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/WorldState.h"

namespace engine {

using detail::State;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // Roots that are no longer alive can still be in the list, so they are skipped. The result is
    // a copy of non-owning pointers.
    for (const auto& root : roots_) {
        if (root->IsAlive()) out.push_back(root.get());
    }
    return out;
}

int SceneManager::Register(std::string name, SceneBuilder builder) {
    auto& registry = State().registry;
    registry.push_back({std::move(name), std::move(builder)});
    // The first scene gets 0, the second 1.
    return static_cast<int>(registry.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& registry = State().registry;
    // The first match wins: with a name registered twice, the later scene can be reached only by
    // index.
    for (std::size_t i = 0; i < registry.size(); ++i) {
        if (registry[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneManager::IsRegistered(std::string_view name) {
    return BuildIndexOf(name) >= 0;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return false;
    }
    return LoadScene(index, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto& s = State();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.registry.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not registered");
        return false;
    }
    // True means the request was queued, not that the scene is loaded; several requests keep their
    // order.
    s.pendingLoads.push_back({buildIndex, mode});
    return true;
}

Scene* SceneManager::GetActiveScene() {
    return State().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& s = State();
    // The pointer is compared, not dereferenced. One that matches no loaded scene leaves the
    // active scene as it was.
    for (auto& loaded : s.scenes) {
        if (loaded.get() == scene) {
            s.active = scene;
            return true;
        }
    }
    return false;
}

int SceneManager::sceneCount() {
    return static_cast<int>(State().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = State().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : State().scenes) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    auto& s = State();
    // Ids come from a counter rather than list positions, so removing one listener leaves the
    // other ids valid.
    int id = s.nextListenerId++;
    s.sceneLoadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(State().sceneLoadedListeners, [id](auto& entry) { return entry.first == id; });
}

bool DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object.name() + "' has a parent");
        return false;
    }
    auto& s = State();
    Scene* from = object.scene_;
    // Nothing to move, yet this counts as success, so calling twice on the same object is
    // harmless.
    if (from == nullptr || from == s.kept.get()) return true;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == &object; });
    if (it == from->roots_.end()) return false;
    // Copy before erasing: the erase invalidates the iterator and could drop the last owner of the
    // object.
    s.kept->roots_.push_back(*it);
    from->roots_.erase(it);
    object.scene_ = s.kept.get();
    return true;
}

bool IsKeptAcrossScenes(const GameObject& object) {
    return object.scene() == State().kept.get();
}

}  // namespace engine
