/*
 * Turns a one-shot flag into a reload of the active scene; with no active scene the flag is still
 * spent.
 */
#include "bridge/NativeEntryPoint.h"

#include "platform/engine/Scene.h"

void NativeEntryPoint::InitInternal(const std::string&) {
    if (!restartSceneOnCreatePlayer) return;
    restartSceneOnCreatePlayer = false;
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        engine::SceneManager::LoadScene(active->buildIndex());
    }
}
