#pragma once

#include <string>

#include "app/SingletonPersistent.h"

// Holds the build mode and content version the host's initialise message sets.
class BuildManager : public SingletonPersistent<BuildManager> {
public:
    enum class DebugMode { None = 0, Release = 1, DebugConsoleOnly = 2, Debug = 3, Beta = 4 };

    DebugMode debugMode = DebugMode::None;
    std::string versionNumber;

    // The mode is Debug (false while no build manager exists).
    static bool IsDebugMode();
};
