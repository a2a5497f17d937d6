#pragma once

// The build mode the host chooses at start-up, stored as its integer value.
// BuildManager::DebugMode names the same type.
enum class BuildMode { None = 0, Release = 1, DebugConsoleOnly = 2, Debug = 3, Beta = 4 };
