#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "scenes/SceneCatalog.h"

namespace engine {
class Scene;
}
class MyInputManager;
class PopupManager;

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

// What BuildContentScene made that a scene's own builder wires further.
struct ContentSceneObjects {
    PopupManager& popups;
    MyInputManager& input;
};

// The objects every content scene holds: the main camera (with the rig's
// brain), the scene's information manager with the row's descriptor, the
// default spawn point at the given position, the scene's event hub and
// interface event system, the on-screen controls, the pause manager (pausing
// is allowed on the home island only), the popups ("connecting" and the
// further names given) and, in a room scene, the room layer and the main
// world's interface.
ContentSceneObjects BuildContentScene(const ContentScene& scene, engine::Vector3 spawnPosition,
                                      std::initializer_list<const char*> morePopups = {});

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
