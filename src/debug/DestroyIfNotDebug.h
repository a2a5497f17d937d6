#pragma once

#include "app/BuildManager.h"
#include "platform/engine/Component.h"

// Keeps its object only in debug builds; the bridge re-activates those that
// may be refreshed when the host's initialise message arrives.
class DestroyIfNotDebug : public engine::Component {
public:
    // Also kept in the DebugConsoleOnly mode.
    bool allowDebugConsoleOnly = false;

    bool CanBeRefreshed() const {
        BuildManager* build = BuildManager::Instance();
        if (build == nullptr) return false;
        return build->debugMode == BuildMode::Debug ||
               (allowDebugConsoleOnly && build->debugMode == BuildMode::DebugConsoleOnly);
    }
};
