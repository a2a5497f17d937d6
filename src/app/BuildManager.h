#pragma once

#include <string>
#include <string_view>

#include "app/BuildMode.h"
#include "app/DebugSettings.h"
#include "app/SingletonPersistent.h"

// Holds the build mode and version number the host's initialise message
// sets, and whether that message has arrived; many parts of the world
// consult the mode through the static tests.
class BuildManager : public SingletonPersistent<BuildManager> {
public:
    using DebugMode = BuildMode;

    DebugMode debugMode = DebugMode::None;
    std::string versionNumber;
    // True once the bridge has handled "nativeInitialize" (or a debug test
    // login forced it); the content loader starts no download before.
    bool nativeInitializeCalled = false;
    // Part of the global public space's room name, so builds that differ in
    // it never meet there.
    std::string lumoVersion = "1";
    // What a mode of None and an empty version fall back to at creation.
    DebugSettings debugSettings;

    // Each is false while no build manager exists.
    static bool IsDebugMode();
    static bool IsReleaseMode();
    static bool IsBetaMode();
    // A development run in the Debug mode: the editor-only shortcuts.
    static bool IsEditorDebuging();

    // The mode a host mode text selects: "debugconsole", "debug" and "beta"
    // name their modes; anything else, or nothing, selects Release.
    static DebugMode ModeFromText(std::string_view text);
    // The mode's member name ("Release", "DebugConsoleOnly", ...).
    static std::string_view ModeName(DebugMode mode);

    void Awake() override;

private:
    static bool ModeIs(DebugMode mode);
};
