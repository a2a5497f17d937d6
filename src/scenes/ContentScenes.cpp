#include "scenes/ContentScenes.h"

#include <string>
#include <vector>

#include "app/DefaultSpawnPoint.h"
#include "app/SceneInformationManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

// The camera sits in front of the world, which lies at depth 0.
constexpr float kCameraDepth = -10;

struct ContentSceneBuilder {
    const ContentScene* scene;
    engine::SceneBuilder build;
};

const std::vector<ContentSceneBuilder>& Builders() {
    static const std::vector<ContentSceneBuilder> builders{
        {&kHomeIsland, BuildHomeIsland},   {&kPellmoor, BuildPellmoor},     {&kZendria, BuildZendria},
        {&kThornwick, BuildThornwick},     {&kVolleyball, BuildVolleyball}, {&kSoccer, BuildSoccer},
        {&kIceSkating, BuildIceSkating},   {&kNftLand, BuildNftLand},       {&kTolvaneLand, BuildTolvaneLand},
        {&kVegasLand, BuildVegasLand},     {&kQuickJoin, BuildQuickJoin},   {&kPrivateV2Land, BuildPrivateV2Land},
        {&kOneTileLand, BuildOneTileLand},
    };
    return builders;
}

}  // namespace

void RegisterContentScenes() {
    for (const ContentSceneBuilder& builder : Builders()) {
        const std::string name(builder.scene->name);
        if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::Register(name, builder.build);
    }
}

std::vector<ContentStoreEntry> ContentStoreEntries() {
    std::vector<ContentStoreEntry> entries;
    for (const ContentScene& scene : kContentScenes) {
        const std::string name(scene.name);
        entries.push_back({std::string(scene.contentId), name, name + "-bundle", "v1", name + " bytes"});
    }
    return entries;
}

void BuildContentScene(const ContentScene& scene, engine::Vector3 spawnPosition) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({spawnPosition.x, spawnPosition.y, kCameraDepth});

    auto& information = engine::GameObject::Create("SceneInformationManager").AddComponent<SceneInformationManager>();
    information.sceneInformation = {std::string(scene.contentId), scene.sceneType, scene.roomType, scene.publicSpace};

    engine::GameObject& spawn = engine::GameObject::Create("DefaultSpawnPoint");
    spawn.transform().SetPosition(spawnPosition);
    // The room layer draws arrivals from these spots.
    spawn.AddComponent<DefaultSpawnPoint>().spawnPositions = {spawnPosition};

    if (scene.sceneType == SceneType::HomeIsland) {
        BuildPopups({"connecting", "guard"});
    } else {
        BuildPopups({"connecting"});
    }
    // A room scene enters its room at its start.
    if (scene.sceneType == SceneType::Regular) {
        engine::GameObject::Create("Pellmoor_Network").AddComponent<Pellmoor_Network>();
    }
}

}  // namespace scenes
