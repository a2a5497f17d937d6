#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/Singleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Switches between sub-scenes of one loaded world: each sub-scene's root is
// registered by its SceneBase, only one is active at a time, and a moved
// object is placed at the spawn point for arrivals from the sub-scene left.
// The first switcher of a run is kept; later ones destroy themselves.
class SceneLoader : public Singleton<SceneLoader, SingletonRule::FirstWinsSilent> {
public:
    int targetFrameRate = 60;
    std::map<std::string, engine::Ref<engine::GameObject>> allBases;
    // The current sub-scene.
    std::optional<std::string> sceneId;
    // The sub-scene left last, until the moved object has been placed.
    std::optional<std::string> teleportFrom;
    engine::Ref<engine::GameObject> objectToTeleport;
    int teleportWaitFrames = 100;

    void MoveToScene(const std::string& name, engine::GameObject* object);

    void Awake() override;
    void LateUpdate() override;
};

// The root of one sub-scene, named like it.
class SceneBase : public engine::Component {
public:
    bool ignorePvpCollisionsInThisScene = false;

    void OnEnable() override;
    void Start() override;
};
