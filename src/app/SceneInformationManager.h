#pragma once

#include "app/SceneType.h"
#include "app/Singleton.h"

// The per-scene record from the scene data. So far only the scene's kind.
struct SceneDescriptor {
    SceneType sceneType = SceneType::Regular;
};

// The scene's holder of its descriptor. Its scene start arrives with the
// scene router.
class SceneInformationManager : public Singleton<SceneInformationManager> {
public:
    SceneDescriptor sceneInformation;

    const SceneDescriptor& SceneInformation() const { return sceneInformation; }
};
