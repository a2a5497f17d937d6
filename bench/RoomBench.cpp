// Room traffic through the in-process room service: N clients in one room,
// each setting a player property and raising an event every frame, every
// client pumped every frame. A frame carries N * N property updates (the
// writer hears its own) and N * (N - 1) events, so the work grows with the
// square of N; what should stay flat is the time per message a client hears.
// The goal is that time at 200 clients within 1.5 times the time at 10.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"

namespace {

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
    engine::World::Reset();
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

// The console report, and afterwards the median time per heard message of
// each room size and the ratio of the largest to the smallest.
class PerMessageReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto perMessage = run.counters.find("per_message");
            if (run.error_occurred || perMessage == run.counters.end()) continue;
            const std::string& clients = run.run_name.args;
            runs_[clients] = run.repetitions;
            if (run.run_type == Run::RT_Iteration) {
                times_[clients].push_back(perMessage->second.value);
            } else if (run.aggregate_name == "median") {
                medians_[clients] = perMessage->second.value;
            }
        }
    }

    void PrintRatios() {
        const std::string smallest = "clients:10";
        const double base = Median(smallest);
        if (base <= 0) return;
        for (const std::string& clients : {std::string("clients:50"), std::string("clients:200")}) {
            const double measured = Median(clients);
            if (measured <= 0) continue;
            const double ratio = measured / base;
            std::printf("%s against %s: %.2fx (%.0f ns against %.0f ns per heard message, medians of %ld and %ld runs)",
                        clients.c_str(), smallest.c_str(), ratio, measured * 1e9, base * 1e9, Runs(clients),
                        Runs(smallest));
            if (clients == "clients:200") {
                std::printf("; goal: at most %.1fx, %s", kGoal, ratio <= kGoal ? "met" : "missed");
            }
            std::printf("\n");
        }
    }

private:
    double Median(const std::string& clients) {
        if (auto it = medians_.find(clients); it != medians_.end()) return it->second;
        return MedianOf(times_[clients]);
    }

    long Runs(const std::string& clients) { return static_cast<long>(runs_[clients]); }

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
