#pragma once

#include <string>

#include "app/BuildMode.h"

// The build state of a run without a host: BuildManager falls back to these
// until the host's initialise message overwrites them.
struct DebugSettings {
    BuildMode mode = BuildMode::Debug;
    std::string version = "dev";
};
