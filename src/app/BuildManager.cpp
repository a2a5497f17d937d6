/*
 * Answers questions about the build mode from the single persistent instance. The static tests go
 * through ModeIs, so while no instance exists the Debug, Release and Beta tests are all false
 * together, and a false IsDebugMode does not imply a release build.
 */
#include "app/BuildManager.h"

#include "platform/engine/Application.h"

bool BuildManager::ModeIs(DebugMode mode) {
    BuildManager* instance = Instance();
    return instance != nullptr && instance->debugMode == mode;
}

bool BuildManager::IsDebugMode() {
    return ModeIs(DebugMode::Debug);
}

bool BuildManager::IsReleaseMode() {
    return ModeIs(DebugMode::Release);
}

bool BuildManager::IsBetaMode() {
    return ModeIs(DebugMode::Beta);
}

bool BuildManager::IsEditorDebuging() {
    return engine::Application::isDevelopmentRun() && IsDebugMode();
}

BuildManager::DebugMode BuildManager::ModeFromText(std::string_view text) {
    // The match is exact and case-sensitive: "debug" selects Debug, but "Debug" falls through to
    // Release.
    if (text == "debugconsole") return DebugMode::DebugConsoleOnly;
    if (text == "debug") return DebugMode::Debug;
    if (text == "beta") return DebugMode::Beta;
    return DebugMode::Release;
}

std::string_view BuildManager::ModeName(DebugMode mode) {
    switch (mode) {
        case DebugMode::None:
            return "None";
        case DebugMode::Release:
            return "Release";
        case DebugMode::DebugConsoleOnly:
            return "DebugConsoleOnly";
        case DebugMode::Debug:
            return "Debug";
        case DebugMode::Beta:
            return "Beta";
    }
    return "";
}

void BuildManager::Awake() {
    SingletonPersistent<BuildManager>::Awake();
    // Only unset values are filled in, so a mode or version assigned before Awake wins over
    // debugSettings.
    if (debugMode == DebugMode::None) debugMode = debugSettings.mode;
    if (versionNumber.empty()) versionNumber = debugSettings.version;
}
