#pragma once

#include "app/PersistentObjectsManager.h"
#include "app/Singleton.h"

// A Singleton that outlives the scene it was made in: a root object is kept
// across scene changes and listed with PersistentObjectsManager. One below a
// parent lives and dies with its root.
template <typename T>
class SingletonPersistent : public Singleton<T> {
public:
    void Awake() override {
        Singleton<T>::Awake();
        // Also for a duplicate whose destruction is pending: DestroyAll skips
        // it later, since by then it is gone.
        if (this->transform().parent() == nullptr) {
            PersistentObjectsManager::KeepAcrossScenes(this->gameObject());
        }
    }
};
