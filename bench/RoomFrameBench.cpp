// The world client's frame in a room of N players (10, 50, 200): its own
// player and N - 1 devices' players, all made from the room's player
// template, the devices walking (their body streams, 30 a second), hopping
// every 3 s and emoting every 5 s, each at its own moment, with a few shared
// objects under each sync component. One timed frame is
// a 60 Hz step of the world with its fixed step: the client's pump, physics,
// every player's callbacks and the animators. The devices' own work (their
// sends and reads) stays outside the timing.
//
// Goals: the frame of 50 players under 1 ms on one core, and the cost per
// player at 200 within 1.5 times the cost at 10.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.h"
#include "app/PlayerJsonClass.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/engine/VimeoPlayer.h"
#include "platform/engine/World.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Movement.h"
#include "rooms/NetSky.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/SynchronizedAnimationPosition.h"
#include "rooms/SynchronizedAnimationTrigger.h"
#include "rooms/SynchronizedGeneric.h"
#include "rooms/SynchronizedVimeoPlayer.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// Frames per iteration: long enough for every device to hop and emote.
constexpr int kFrames = 600;
constexpr int kHopEvery = 180;
constexpr int kEmoteEvery = 300;
// The devices read what reached them once a second. Reading is their own
// work (every other player's streams, N * N in all); done every frame it
// would also push the world's data out of the caches between its frames,
// which no phone's world suffers from the others' phones.
constexpr int kDeviceReadEvery = 60;
constexpr float kPatch = 4;
// The 50-player frame at most, and the cost per player at 200 against 10.
constexpr double kFrameGoalSeconds = 1e-3;
constexpr double kPerPlayerGoal = 1.5;

void FreshWorld() {
    engine::World::Reset();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "room_frame_bench";
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
}

// The three values a player is made with: an empty outfit, the user's
// compact JSON and no partner.
realtime::ValueArray PlayerData(int userId) {
    PlayerJsonClass user;
    user.user.id = userId;
    user.user.name = "user " + std::to_string(userId);
    return {realtime::Value::Custom(AvatarConfig::AvatarConfigCompact{}), realtime::Value(user.GetPhotonUser()),
            realtime::Value(std::int32_t{0})};
}

realtime::AuthenticationValues As(int userId) {
    return realtime::AuthenticationValues{std::to_string(userId)};
}

struct Device {
    std::unique_ptr<realtime::RoomClient> client;
    int viewId = 0;
    engine::Vector2 centre{};
};

// A few shared objects under each sync component, on scene views the world
// controls as the room's master: skies, turning props, triggered props,
// generic sync and video screens.
constexpr int kSharedOfEach = 3;

engine::GameObject& SceneObject(const std::string& name, int& viewId) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<realtime::NetworkView>().SetSceneViewID(viewId++);
    return object;
}

engine::Animator& Turning(engine::GameObject& object) {
    auto& controller = engine::Asset::Create<engine::AnimatorController>();
    engine::AnimatorLayer layer{"Base", {{"Turning", 4, true}, {"Bump", 1, false}}};
    controller.parameters.push_back({"bump", engine::AnimatorParameterType::Trigger});
    layer.transitions.push_back({"", "Bump", {engine::AnimatorCondition::Trigger("bump")}});
    controller.layers.push_back(layer);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(&controller);
    return animator;
}

// The value component's sibling, as a game's shared clock: it gives its
// time when asked and takes the owner's.
class SharedClock : public engine::Component {
public:
    void Awake() override {
        Answer<engine::GameObject*>("OnWantsSync", [this](engine::GameObject* asker) {
            float now = time_;
            asker->SendMessage("DoSync", now);
        });
        Answer<float>("OnSync", [this](float synced) { time_ = synced; });
    }
    void FixedUpdate() override { time_ += kFrameSeconds; }

private:
    float time_ = 0;
};

void MakeSharedObjects() {
    int viewId = 1;
    for (int i = 0; i < kSharedOfEach; ++i) {
        const std::string n = std::to_string(i);
        engine::GameObject& skies = SceneObject("Skies " + n, viewId);
        for (const char* sky : {"Dawn", "Noon", "Dusk"}) engine::GameObject::Create(sky, &skies.transform());
        skies.AddComponent<NetSky>();
        engine::GameObject& prop = SceneObject("Turning " + n, viewId);
        prop.AddComponent<SynchronizedAnimationPosition>().animator = &Turning(prop);
        engine::GameObject& triggered = SceneObject("Triggered " + n, viewId);
        auto& trigger = triggered.AddComponent<SynchronizedAnimationTrigger>();
        trigger.animator = &Turning(triggered);
        trigger.triggerNames = {"bump"};
        engine::GameObject& generic = SceneObject("Generic " + n, viewId);
        generic.AddComponent<SynchronizedGeneric>();
        generic.AddComponent<SharedClock>();
        engine::GameObject& screen = SceneObject("Screen " + n, viewId);
        auto& video = screen.AddComponent<SynchronizedVimeoPlayer>();
        video.vimeoPlayer = &screen.AddComponent<engine::VimeoPlayer>();
        video.videoPlayer = &screen.AddComponent<engine::VideoPlayer>();
    }
}

constexpr int kWorldUser = 42;
constexpr int kFirstDeviceUser = 1000;

// The world's client in the room "frame" with its own player and N - 1
// devices with theirs; empty when one did not get in.
std::vector<Device> Gathered(realtime::RoomService& service, int players) {
    Pellmoor_Network::RegisterCustomTypes();
    realtime::InstantiationPool::Register(scenes::NetworkedPlayerTemplate());
    realtime::RoomClient& world = realtime::Network::Client();
    world.authValues = As(kWorldUser);
    world.ConnectUsingSettings(service);
    engine::World::Step(kFrameSeconds);
    world.JoinOrCreateRoom("frame", {});
    engine::World::Step(kFrameSeconds);
    if (!world.InRoom()) return {};
    MakeSharedObjects();
    // The room layer is ready: the sync components run.
    Pellmoor_Network::initialized() = true;
    world.Instantiate(scenes::kNetworkedPlayerTemplate, {0, 0, 0}, {}, 0, PlayerData(kWorldUser));

    std::vector<Device> devices(players - 1);
    for (int i = 0; i < players - 1; ++i) {
        Device& d = devices[i];
        const int userId = kFirstDeviceUser + i;
        d.client = std::make_unique<realtime::RoomClient>("device-" + std::to_string(i));
        d.client->authValues = As(userId);
        d.client->ConnectUsingSettings(service);
        d.client->Pump();
        d.client->JoinRoom("frame");
        d.client->Pump();
        if (!d.client->InRoom()) return {};
        // Each on its own patch of a square of the ground, 4 units apart,
        // where its walk meets nobody else's: every room size then has the
        // same contacts per player, and the cost per player compares like
        // with like.
        d.centre = {static_cast<float>(i % 15) * kPatch, static_cast<float>(i / 15) * kPatch};
        d.client->Instantiate(scenes::kNetworkedPlayerTemplate, {d.centre.x, d.centre.y, 0}, {}, 0, PlayerData(userId));
        d.viewId = d.client->LastViewId();
    }
    for (int frame = 0; frame < 10; ++frame) {
        for (Device& d : devices) d.client->Pump();
        engine::World::Step(kFrameSeconds);
    }
    if (Player_Controller_Mobile::playersByTizmoId().size() != static_cast<std::size_t>(players)) return {};
    return devices;
}

// What a device does in a frame: walk a circle round its spot, streaming its
// body every other frame, and now and then hop or emote.
void Act(Device& d, int index, int frame) {
    const float t = static_cast<float>(frame) * kFrameSeconds + static_cast<float>(index);
    if (frame % 2 == 0) {
        const engine::Vector2 at{d.centre.x + std::cos(t), d.centre.y + 0.5f * std::sin(t)};
        const engine::Vector2 velocity{-std::sin(t), 0.5f * std::cos(t)};
        d.client->SendStream(d.viewId, {realtime::Value(at), realtime::Value(velocity)});
    }
    if ((frame + index * 7) % kHopEvery == 0)
        d.client->RpcOnView(d.viewId, "HopInPlaceRPC", realtime::RpcTarget::All, {});
    if ((frame + index * 11) % kEmoteEvery == 0) {
        d.client->RpcOnView(d.viewId, "emoting", realtime::RpcTarget::All,
                            {realtime::Value(std::int32_t{0}), realtime::Value(true)});
    }
}

// The timed frame, apart so that a profiler can tell it from the set-up's.
[[gnu::noinline]] void TimedStep() {
    engine::World::Step(kFrameSeconds);
}

void RoomFrame(benchmark::State& state) {
    FreshWorld();
    {
        realtime::RoomService service;
        const int players = static_cast<int>(state.range(0));
        std::vector<Device> devices = Gathered(service, players);
        if (devices.empty() && players > 1) state.SkipWithError("not every player got into the room");
        // The own player walks too, held at a slant on the stick.
        if (Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get()) {
            own->playerMovement->UpdateMovement({0.6f, 0.3f});
        }
        int frame = 0;
        std::chrono::duration<double> stepped{0};
        std::int64_t frames = 0;
        for (auto _ : state) {
            if (devices.empty()) break;
            std::chrono::duration<double> stepping{0};
            for (int i = 0; i < kFrames; ++i, ++frame) {
                for (std::size_t d = 0; d < devices.size(); ++d) {
                    Act(devices[d], static_cast<int>(d), frame);
                    if (frame % kDeviceReadEvery == 0) devices[d].client->Pump();
                }
                const auto start = std::chrono::steady_clock::now();
                TimedStep();
                stepping += std::chrono::steady_clock::now() - start;
            }
            state.SetIterationTime(stepping.count());
            stepped += stepping;
            frames += kFrames;
        }
        if (frames > 0) {
            const double perFrame = stepped.count() / static_cast<double>(frames);
            state.counters["per_frame"] = perFrame;
            state.counters["per_player"] = perFrame / players;
        }
    }
    engine::World::Reset();
}

// An iteration is 600 frames (10 s of the room), timed by the world's steps.
BENCHMARK(RoomFrame)
    ->ArgName("players")
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.2);

// The console report, then the median frame and cost per player of each
// room size against the goals.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto frame = run.counters.find("per_frame");
            const auto player = run.counters.find("per_player");
            if (frame == run.counters.end() || player == run.counters.end()) continue;
            frames_[run.run_name.args].push_back(frame->second.value);
            players_[run.run_name.args].push_back(player->second.value);
        }
    }

    void PrintRatios() {
        for (const char* size : {"players:10", "players:50", "players:200"}) {
            if (frames_[size].empty()) continue;
            std::printf("%s: %.1f us a frame, %.2f us a player (medians of %zu runs)\n", size,
                        MedianOf(frames_[size]) * 1e6, MedianOf(players_[size]) * 1e6, frames_[size].size());
        }
        if (!frames_["players:50"].empty()) {
            const double frame = MedianOf(frames_["players:50"]);
            std::printf("players:50 frame: goal under %.1f ms, %s\n", kFrameGoalSeconds * 1e3,
                        frame < kFrameGoalSeconds ? "met" : "missed");
        }
        if (!players_["players:10"].empty() && !players_["players:200"].empty()) {
            const double ratio = MedianOf(players_["players:200"]) / MedianOf(players_["players:10"]);
            std::printf("players:200 against players:10 per player: %.2fx; goal: at most %.1fx, %s\n", ratio,
                        kPerPlayerGoal, ratio <= kPerPlayerGoal ? "met" : "missed");
        }
    }

private:
    std::map<std::string, std::vector<double>> frames_;
    std::map<std::string, std::vector<double>> players_;
};

}  // namespace

int main(int argc, char** argv) {
    FrameReporter reporter;
    RunInterleaved(argc, argv, 9, reporter);
    return 0;
}
