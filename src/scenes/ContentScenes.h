#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "scenes/SceneCatalog.h"

namespace engine {
class Scene;
}

// The content scenes' builders. Each scene's world (props, games, the
// interface) is added to its own builder; what every content scene needs for
// its start is made by BuildContentScene.
namespace scenes {

// What the content store serves for one content scene: the scene builder its
// manifest names and one bundle.
struct ContentStoreEntry {
    std::string contentId;
    std::string sceneBuilder;
    std::string bundleId;
    std::string bundleHash;
    std::string bundleBytes;
};

// One entry per scene of the catalogue, in catalogue order.
std::vector<ContentStoreEntry> ContentStoreEntries();

// The objects of a content scene's start: the main camera, the scene's
// information manager with the row's descriptor, the default spawn point at
// the given position, the popups (with the onboarding guard on the home
// island) and, in a room scene, the room layer.
void BuildContentScene(const ContentScene& scene, engine::Vector3 spawnPosition);

void BuildHomeIsland(engine::Scene& scene);
void BuildPellmoor(engine::Scene& scene);
void BuildZendria(engine::Scene& scene);
void BuildThornwick(engine::Scene& scene);
void BuildVolleyball(engine::Scene& scene);
void BuildSoccer(engine::Scene& scene);
void BuildIceSkating(engine::Scene& scene);
void BuildNftLand(engine::Scene& scene);
void BuildTolvaneLand(engine::Scene& scene);
void BuildVegasLand(engine::Scene& scene);
void BuildQuickJoin(engine::Scene& scene);
void BuildPrivateV2Land(engine::Scene& scene);
void BuildOneTileLand(engine::Scene& scene);

}  // namespace scenes
