// Room traffic through the in-process room service: N clients in one room,
// each setting a player property and raising an event every frame, every
// client pumped every frame. A frame carries N * N property updates (the
// writer hears its own) and N * (N - 1) events, so the work grows with the
// square of N; what should stay flat is the time per message a client hears.
// The goal is that time at 200 clients within 1.5 times the time at 10.
//
// Networked players: the world's client (which makes the objects) in a room
// with N peers, each of which has a player object made there, streams its
// body at the send rate and calls one method on it every frame. Only the
// world's pump is timed; the goal is again its time per heard message at 200
// peers within 1.5 times the time at 10.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/ObservedComponent.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"

namespace {

// A fresh world whose preferences (the world's client keeps its best region
// there) go to a folder of their own, not the working folder's data/.
void FreshWorld() {
    engine::World::Reset();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "room_bench";
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
}

constexpr int kFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60;
// The time per message at 200 clients against the time at 10, at most.
constexpr double kGoal = 1.5;

// Counts the events and property updates its client hears.
class Heard : public realtime::RoomCallbacks {
public:
    void OnEvent(const realtime::EventData& /*event*/) override { ++messages; }
    void OnPlayerPropertiesUpdate(const realtime::Player& /*target*/,
                                  const realtime::Properties& /*changed*/) override {
        ++messages;
    }

    std::int64_t messages = 0;
};

struct Device {
    std::unique_ptr<realtime::RoomClient> client;
    std::unique_ptr<Heard> heard;
};

void PumpAll(std::vector<Device>& devices) {
    for (Device& d : devices) d.client->Pump();
    engine::World::Step(kFrameSeconds);
}

// N connected clients, all in the room "bench"; empty when one did not get in.
std::vector<Device> Gathered(realtime::RoomService& service, int count) {
    std::vector<Device> devices(count);
    for (int i = 0; i < count; ++i) {
        Device& d = devices[i];
        d.client = std::make_unique<realtime::RoomClient>("device-" + std::to_string(i));
        d.client->authValues = realtime::AuthenticationValues{"user-" + std::to_string(i)};
        d.heard = std::make_unique<Heard>();
        d.client->AddCallbackTarget(d.heard.get());
        d.client->ConnectUsingSettings(service);
    }
    PumpAll(devices);
    devices[0].client->JoinOrCreateRoom("bench", {});
    PumpAll(devices);
    for (int i = 1; i < count; ++i) devices[i].client->JoinRoom("bench");
    PumpAll(devices);
    for (const Device& d : devices) {
        if (!d.client->InRoom() || d.client->CurrentRoom()->PlayerCount() != count) return {};
    }
    for (Device& d : devices) d.heard->messages = 0;
    return devices;
}

void RoomTraffic(benchmark::State& state) {
    FreshWorld();
    {
        realtime::RoomService service;
        std::vector<Device> devices = Gathered(service, static_cast<int>(state.range(0)));
        if (devices.empty()) state.SkipWithError("not every client got into the room");
        for (auto _ : state) {
            if (devices.empty()) break;
            for (int frame = 0; frame < kFrames; ++frame) {
                const auto f = static_cast<float>(frame);
                for (Device& d : devices) {
                    d.client->LocalPlayer().SetCustomProperties({{"position", engine::Vector2{f, -f}}});
                    d.client->RaiseEvent(1, std::int32_t{frame});
                }
                PumpAll(devices);
            }
        }
        std::int64_t messages = 0;
        for (const Device& d : devices) messages += d.heard->messages;
        state.counters["messages"] = static_cast<double>(messages);
        state.counters["per_message"] = benchmark::Counter(static_cast<double>(messages),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    engine::World::Reset();
}

// An iteration is 600 frames; a repetition runs them for half a second at
// least, so that the few milliseconds of a small room are not one sample.
BENCHMARK(RoomTraffic)
    ->ArgName("clients")
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5);

// The networked players' benchmark.

constexpr int kPlayerFrames = 60;

// Counts the streams and calls the world's client hears.
class HeardOnViews : public realtime::RoomCallbacks {
public:
    void OnStream(int /*viewId*/, const realtime::ValueArray& /*values*/, int /*sender*/) override { ++messages; }
    void OnRpc(const realtime::RpcData& /*call*/) override { ++messages; }

    std::int64_t messages = 0;
};

// The behaviour on each player object: answers the per-frame call.
class Waves : public realtime::NetworkBehaviour {
public:
    Waves() {
        AnswerRpc<int>("Wave", [this](int frame) { last = frame; });
    }

    int last = 0;
};

struct Peer {
    std::unique_ptr<realtime::RoomClient> client;
    int viewId = 0;
};

// The world's client in the room "players" with N peers, each of whose
// player object the world has made; empty when one did not get in.
std::vector<Peer> PlayersGathered(realtime::RoomService& service, int count) {
    realtime::InstantiationPool::Register(engine::Templates::FindOrRegister("Player", [](engine::GameObject& root) {
        auto& view = root.AddComponent<realtime::NetworkView>();
        root.AddComponent<engine::Rigidbody2D>();
        view.observedComponents.push_back(&root.AddComponent<realtime::RigidbodyView>());
        root.AddComponent<Waves>();
    }));
    realtime::RoomClient& world = realtime::Network::Client();
    world.authValues = realtime::AuthenticationValues{"world"};
    world.ConnectUsingSettings(service);
    engine::World::Step(kFrameSeconds);
    world.JoinOrCreateRoom("players", {});
    engine::World::Step(kFrameSeconds);
    std::vector<Peer> peers(count);
    for (int i = 0; i < count; ++i) {
        Peer& p = peers[i];
        p.client = std::make_unique<realtime::RoomClient>("peer-" + std::to_string(i));
        p.client->authValues = realtime::AuthenticationValues{"peer-" + std::to_string(i)};
        p.client->ConnectUsingSettings(service);
        p.client->Pump();
        p.client->JoinRoom("players");
        p.client->Pump();
        if (!p.client->InRoom()) return {};
        p.viewId = p.client->LocalPlayer().ActorNumber() * realtime::NetworkView::kViewsPerActor + 1;
        p.client->Instantiate("Player", {static_cast<float>(i), 0});
    }
    engine::World::Step(kFrameSeconds);
    for (Peer& p : peers) p.client->Pump();
    if (!world.InRoom() || world.CurrentRoom()->PlayerCount() != count + 1) return {};
    for (const Peer& p : peers) {
        if (world.FindView(p.viewId) == nullptr) return {};
    }
    return peers;
}

void NetworkedPlayers(benchmark::State& state) {
    FreshWorld();
    {
        realtime::RoomService service;
        std::vector<Peer> peers = PlayersGathered(service, static_cast<int>(state.range(0)));
        if (peers.empty()) state.SkipWithError("not every peer got into the room with its player");
        realtime::RoomClient& world = realtime::Network::Client();
        HeardOnViews heard;
        world.AddCallbackTarget(&heard);
        int frame = 0;
        std::chrono::duration<double> pumped{0};
        for (auto _ : state) {
            if (peers.empty()) break;
            std::chrono::duration<double> pumping{0};
            for (int i = 0; i < kPlayerFrames; ++i, ++frame) {
                const auto f = static_cast<float>(frame);
                // 30 streams a second at 60 frames a second.
                const bool streams = frame % 2 == 0;
                for (Peer& p : peers) {
                    if (streams) p.client->SendStream(p.viewId, {engine::Vector2{f, -f}, engine::Vector2{1, -1}});
                    // Each call goes to the master client, the world.
                    p.client->RpcOnView(p.viewId, "Wave", realtime::RpcTarget::MasterClient, {std::int32_t{frame}});
                }
                const auto start = std::chrono::steady_clock::now();
                world.Pump();
                pumping += std::chrono::steady_clock::now() - start;
                // The frame hook's pump finds the inbox empty.
                engine::World::Step(kFrameSeconds);
                for (Peer& p : peers) p.client->Pump();
            }
            state.SetIterationTime(pumping.count());
            pumped += pumping;
        }
        world.RemoveCallbackTarget(&heard);
        state.counters["messages"] = static_cast<double>(heard.messages);
        // Seconds of pumping per message, worked out here rather than as a
        // rate, which would be over the whole loop's time.
        if (heard.messages > 0) state.counters["per_message"] = pumped.count() / static_cast<double>(heard.messages);
    }
    engine::World::Reset();
}

// An iteration is 60 frames, timed by the world's pumps alone.
BENCHMARK(NetworkedPlayers)
    ->ArgName("players")
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.2);

// The console report, and afterwards, for each benchmark, the median time
// per heard message of each room size and the ratio of the largest to the
// smallest.
class PerMessageReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto perMessage = run.counters.find("per_message");
            if (run.error_occurred || perMessage == run.counters.end()) continue;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            runs_[name] = run.repetitions;
            if (run.run_type == Run::RT_Iteration) {
                times_[name].push_back(perMessage->second.value);
            } else if (run.aggregate_name == "median") {
                medians_[name] = perMessage->second.value;
            }
        }
    }

    void PrintRatios() {
        PrintRatios("RoomTraffic/clients:");
        PrintRatios("NetworkedPlayers/players:");
    }

private:
    // The sizes of one benchmark, named by its prefix ("RoomTraffic/clients:").
    void PrintRatios(const std::string& prefix) {
        const std::string smallest = prefix + "10";
        const double base = Median(smallest);
        if (base <= 0) return;
        for (const std::string& name : {prefix + "50", prefix + "200"}) {
            const double measured = Median(name);
            if (measured <= 0) continue;
            const double ratio = measured / base;
            std::printf("%s against %s: %.2fx (%.0f ns against %.0f ns per heard message, medians of %ld and %ld runs)",
                        name.c_str(), smallest.c_str(), ratio, measured * 1e9, base * 1e9, Runs(name), Runs(smallest));
            if (name == prefix + "200")
                std::printf("; goal: at most %.1fx, %s", kGoal, ratio <= kGoal ? "met" : "missed");
            std::printf("\n");
        }
    }

    double Median(const std::string& name) {
        if (auto it = medians_.find(name); it != medians_.end()) return it->second;
        return MedianOf(times_[name]);
    }

    long Runs(const std::string& name) { return static_cast<long>(runs_[name]); }

    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
    std::map<std::string, std::int64_t> runs_;
};

}  // namespace

int main(int argc, char** argv) {
    PerMessageReporter reporter;
    RunInterleaved(argc, argv, 9, reporter);
    return 0;
}
