#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Scenario.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/Math.h"

class ScriptedHost;

namespace localservices {
class ScriptedPeer;
}

namespace realtime {
class RoomService;
}

// Plays a scenario against the running world: sends each message and starts
// each peer when its time comes, and settles each expectation, met or
// failed, by its deadline. A room expectation reads the world's own room
// client (realtime::Network::Client()).
class ScenarioRunner {
public:
    // `servicesUrl` is the local services' address, put in place of
    // {services} in the messages sent; the peers connect to `rooms`, and
    // their players spawn in `peerOutfit`. Pictures with a relative file go
    // into `stateFolder`.
    ScenarioRunner(Scenario scenario, ScriptedHost& host, std::string servicesUrl, realtime::RoomService& rooms,
                   AvatarConfig peerOutfit = {}, std::string stateFolder = ".");
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // A scene the world loaded.
    void SceneLoaded(const std::string& name);
    // Called every frame with the seconds since the run started; pumps the
    // peers too.
    void Advance(double seconds);
    // The run ended after `seconds`: every expectation still open fails.
    void Finish(double seconds);

    // Every message sent and every expectation settled.
    bool Done() const;
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& failures() const { return failures_; }
    int ExpectationCount() const;
    int HeldCount() const { return held_; }
    // The pictures written, in order: the user id and the file.
    struct SavedPicture {
        int userId = 0;
        std::string file;
    };
    const std::vector<SavedPicture>& pictures() const { return pictures_; }

private:
    // A scripted device looking a user up until it is in that user's room.
    struct Peer {
        std::unique_ptr<localservices::ScriptedPeer> device;
        std::string finds;
        std::optional<double> askedAt;
        // Its player is spawned in the room it is in.
        bool spawned = false;
        // Where it last put its player (spawned at the origin).
        engine::Vector2 position{};
        // A walk under way: from, to, when it started and how long it takes.
        struct Walk {
            engine::Vector2 from, to;
            double start = 0, duration = 0;
        };
        std::optional<Walk> walk;
        // When it last asked the room's master for the shared objects'
        // states it has not got yet.
        std::optional<double> askedStatesAt;
    };

    void Start(const ScenarioStep& step);
    void Touch(const ScenarioStep& step);
    void Tap(const ScenarioStep& step);
    void Drag(const ScenarioStep& step);
    // The screen point a tap or a drag on the step's object starts from;
    // none, with the run failed, for an object no user could touch.
    std::optional<engine::Vector2> TouchPoint(const ScenarioStep& step, const char* verb);
    void PeerAct(const ScenarioStep& step);
    void TakePicture(const ScenarioStep& step);
    // Streams the body of each walking peer's player for this moment.
    void WalkPeers(double seconds);
    // Each peer in a room asks the master once a second for the states of
    // the pair world's sky and windmill until it has them, as a device's
    // followers do.
    void AskForSharedStates(Peer& peer, double seconds);
    void PumpPeers(double seconds);
    bool Met(const ScenarioStep& step) const;
    std::string Describe(const ScenarioStep& step) const;
    Peer* FindPeer(const std::string& userId);
    const Peer* FindPeer(const std::string& userId) const;

    // How many lines of the log hold the text.
    int LogLinesWith(const std::string& text) const;

    Scenario scenario_;
    ScriptedHost& host_;
    std::string servicesUrl_;
    realtime::RoomService& rooms_;
    AvatarConfig peerOutfit_;
    std::string stateFolder_;
    std::vector<SavedPicture> pictures_;
    std::vector<Peer> peers_;
    std::vector<bool> settled_;
    std::vector<std::string> scenes_;
    std::vector<std::string> failures_;
    int held_ = 0;
    // Taps and drags come down with a finger no touch line of the scenario
    // uses. A tap lifts at the next frame; a drag moves a step a frame to its
    // end and lifts the frame after.
    static constexpr int kDragSteps = 8;
    int tapFinger_ = 0;
    bool tapDown_ = false;
    engine::Vector2 dragFrom_{}, dragBy_{};
    int dragStepsLeft_ = 0;
    // Every world sound started, by name, in order.
    std::vector<std::string> sounds_;
    int soundListener_ = 0;
    // The log is written from worker threads too.
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
    int logListener_ = 0;
};
