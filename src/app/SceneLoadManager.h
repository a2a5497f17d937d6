#pragma once

#include <string>

#include "app/Singleton.h"

// The scene router: the one place where a navigation command becomes a new
// scene. Its members arrive with it; so far only those its callers use.
class SceneLoadManager : public Singleton<SceneLoadManager> {
public:
    // Content id of the home-island scene.
    std::string homeIslandScenePath;

    virtual void GoToHomeIsland() {}
};
