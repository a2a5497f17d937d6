#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Asset.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/realtime/NetworkView.h"
#include "player/Pseudo3DPlatform.h"
#include "rooms/NetSky.h"
#include "rooms/SynchronizedAnimationPosition.h"
#include "scenes/ContentScenes.h"
#include "scenes/Emotes.h"
#include "scenes/Scenes.h"
#include "scenes/WorldProps.h"
#include "social/Emoji_Manager.h"
#include "world/HopToCheckpointMarker.h"
#include "world/HopToCheckpointOnEnter.h"
#include "world/SitPoint.h"

namespace scenes {

namespace {

// Two seats side by side, left and right of `centre`, each left for the
// point a step in front of it.
struct Bench {
    SitPoint* left;
    SitPoint* right;
};

Bench BuildBench(const std::string& name, engine::Vector2 centre) {
    engine::GameObject& bench = engine::GameObject::Create(name);
    bench.transform().SetPosition({centre.x, centre.y, 0});
    auto seat = [&](const char* side, float dx) {
        const engine::Vector3 at{centre.x + dx, centre.y, 0};
        return &BuildSeat(name + " " + side, at, {at.x, at.y - 1, 0}, &bench.transform());
    };
    return {seat("left", -0.5f), seat("right", 0.5f)};
}

// The pair world's grounds around the arrival point (0, -2): two benches to
// its north, clear of the stick's corner of the screen, the
// stage with its step to the east, a pit beyond the north bench, the beach
// and a corner where nobody hops to the west, and a checkpoint to the south
// that hops walkers back to the stage's foot.
void BuildGrounds() {
    BuildBench("BenchNorth", {0, 2});
    Bench east = BuildBench("BenchEast", {1.5f, 3.5f});
    // Who sits on the east bench's right seat looks out over the grounds.
    east.right->useCameraOffset = true;
    east.right->cameraOffset = {1, 2};
    east.right->cameraZoom = 1.25f;

    BuildPlatform("Stage", {4, -2}, {4, 4}, 3, 11);
    BuildPlatform("StageStep", {1.5f, 0.5f}, {1, 1}, 1.5f, 12);
    BuildPlatform("Pit", {0, 6}, {2, 2}, -2, 13);

    BuildArea("Beach", "beach", {-5, -2}, {2, 6});
    BuildArea("NoJumpArea", "no_jump_zone", {-5, 5}, {2, 3});

    engine::GameObject& checkpoint = engine::GameObject::Create("Checkpoint");
    checkpoint.transform().SetPosition({2, -5, 0});
    checkpoint.AddComponent<HopToCheckpointMarker>();
    engine::GameObject& trigger = engine::GameObject::Create("CheckpointTrigger", &checkpoint.transform());
    trigger.transform().SetPosition({0, -9, 0});
    auto& box = trigger.AddComponent<engine::BoxCollider2D>();
    box.SetSize({2, 1});
    box.SetIsTrigger(true);
    trigger.AddComponent<HopToCheckpointOnEnter>();
}

// What every device of the room shows alike: one of three skies, chosen by
// the room's master, and a windmill turning in step with the master's.
void BuildSharedObjects() {
    engine::GameObject& skies = engine::GameObject::Create("Skies");
    skies.AddComponent<realtime::NetworkView>().SetSceneViewID(kPellmoorSkyViewId);
    for (const char* sky : {"Dawn", "Noon", "Dusk"}) engine::GameObject::Create(sky, &skies.transform());
    skies.AddComponent<NetSky>();

    engine::GameObject& windmill = engine::GameObject::Create("Windmill");
    windmill.transform().SetPosition({-3, 4, 0});
    windmill.AddComponent<realtime::NetworkView>().SetSceneViewID(kPellmoorWindmillViewId);
    auto& controller = engine::Asset::Create<engine::AnimatorController>();
    // One turn of the sails every 6 seconds.
    controller.layers.push_back({"Base", {{"Turning", 6, true}}});
    auto& animator = windmill.AddComponent<engine::Animator>();
    animator.SetController(&controller);
    windmill.AddComponent<SynchronizedAnimationPosition>().animator = &animator;
}

// The emotes the pair world's players show.
void BuildEmotes() {
    engine::GameObject::Create("Emoji_Manager").AddComponent<Emoji_Manager>().emojiSettings = &PairWorldEmojis();
}

}  // namespace

// The pair world: the common room start, then its grounds and its shared
// objects.
void BuildPellmoor(engine::Scene&) {
    BuildContentScene(kPellmoor);
    BuildGrounds();
    BuildSharedObjects();
    BuildEmotes();
}

}  // namespace scenes
