#pragma once

#include <string>

#include "app/SingletonPersistent.h"

// A persistent entry that can reload the active scene when a player is made.
class NativeEntryPoint : public SingletonPersistent<NativeEntryPoint> {
public:
    bool restartSceneOnCreatePlayer = false;

    // Ignores its argument; with the setting on, clears it and reloads the
    // active scene by its build index.
    void InitInternal(const std::string& ignored);
    void SetTestUserJson(const std::string&) {}
};
