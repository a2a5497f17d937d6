#include "app/SetPersistent.h"

#include "app/PersistentObjectsManager.h"
#include "platform/engine/GameObject.h"

void SetPersistent::Awake() {
    if (unparent) transform().SetParent(nullptr, false);
    PersistentObjectsManager::KeepAcrossScenes(gameObject());
}
