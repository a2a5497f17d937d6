#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// The objects kept across scene changes, in the order they were kept, so
// that logout can destroy them all and the start scene can build them again.
// Entries may name objects destroyed since; the same object may be listed twice.
class PersistentObjectsManager {
public:
    // Keeps the object across scene changes and lists it.
    static void KeepAcrossScenes(engine::GameObject& object);
    static std::vector<engine::Ref<engine::GameObject>>& GetPersistentObjects();
    // Destroys every listed object that still exists, then empties the list.
    static void DestroyAll();
};
