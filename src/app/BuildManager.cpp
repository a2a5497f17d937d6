#include "app/BuildManager.h"

bool BuildManager::IsDebugMode() {
    BuildManager* instance = Instance();
    return instance != nullptr && instance->debugMode == DebugMode::Debug;
}
