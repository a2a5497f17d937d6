/*
 * Lists each object it marks to survive scene changes, and destroys the listed ones together on
 * request.
 */
#include "app/PersistentObjectsManager.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Statics.h"

namespace {
std::vector<engine::Ref<engine::GameObject>>& _persistentObjects() {
    static engine::ResettableStatic<std::vector<engine::Ref<engine::GameObject>>> list;
    return list.Get();
}
}  // namespace

void PersistentObjectsManager::KeepAcrossScenes(engine::GameObject& object) {
    engine::DontDestroyOnLoad(object);
    _persistentObjects().emplace_back(&object);
}

// Returns the live list, so a caller's edits change what DestroyAll destroys.
std::vector<engine::Ref<engine::GameObject>>& PersistentObjectsManager::GetPersistentObjects() {
    return _persistentObjects();
}

void PersistentObjectsManager::DestroyAll() {
    for (auto& object : _persistentObjects()) {
        // An entry whose object is already gone gives null and is skipped.
        if (engine::GameObject* alive = object.Get()) engine::Destroy(alive);
    }
    _persistentObjects().clear();
}
