#pragma once

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/BuildManager.h"
#include "app/NetworkManager.h"
#include "app/PlayerManager.h"
#include "app/SessionUserManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/host/Host.h"
#include "platform/realtime/Network.h"
#include "presence/FriendsManager.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "services/ScriptedPeer.h"
#include "support/RecordingHost.h"
#include "support/RoomFixture.h"
#include "support/StandInRecorders.h"

namespace testsupport {

// The world entering shared rooms. The managers a visit reads are there as
// the start scene would leave them (build mode Release, the next-room state,
// the voice mode, the session user, presence recording what it is asked),
// the host records what it is
// told, and the room service of the test serves "us" (the best), "eu" and
// "asia". Room scenes come from the catalogue's builders; scripted peers are
// pumped before every frame, the world's own client by the frames.
class RoomEntryTest : public RoomTest {
protected:
    static constexpr const char* kDispatcher = "com.nortaq.tizmo.app.lumo.LumoDispatcher";

    realtime::ServiceSettings Settings() const override {
        realtime::ServiceSettings settings;
        settings.regions = {{"us", 10, "/*"}, {"eu", 40, "/*"}, {"asia", 90, "/*"}};
        return settings;
    }

    void SetUp() override {
        RoomTest::SetUp();
        host::Install(recording);
        recording->SetField(kDispatcher, "messageProxy");
        scenes::RegisterBuildScenes();
        build = &engine::GameObject::Create("BuildManager").AddComponent<BuildManager>();
        build->debugMode = BuildManager::DebugMode::Release;
        network = &engine::GameObject::Create("NetworkManager").AddComponent<NetworkManager>();
        players = &engine::GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
        session = &engine::GameObject::Create("SessionUserManager").AddComponent<SessionUserManager>();
        friends = &engine::GameObject::Create("FriendsManager").AddComponent<FriendsRecorder>();
        engine::DontDestroyOnLoad(friends->gameObject());
    }

    void TearDown() override {
        peers_.clear();
        host::Install(nullptr);
        RoomTest::TearDown();
    }

public:
    // Open to the rows of a test's tables, which arrange a case through them.

    // The session user, as the host's login leaves it.
    void SignIn(int userId, const std::string& partyId = "") {
        PlayerJsonClass user;
        user.partyId = partyId;
        user.user.id = userId;
        user.user.name = "user " + std::to_string(userId);
        session->sessionUser = user;
    }

    // What the router hands over for a visit: the room type and, for a room
    // entered by name, its region and name.
    void HandOver(TizmoRoomType type, const std::string& region = "", const std::string& room = "") {
        network->SetNextRoomType(type);
        network->nextRegionToJoin = region;
        network->nextRoomToJoin = room;
    }

    // Presence's last status of a user, with the room-service region it reported.
    void PresenceRegion(int userId, const std::string& region) {
        auto status = std::make_shared<MyPhotonChatUserStatusMessage>();
        status->region = region;
        friends->userStatuses[std::to_string(userId)].lastMessage = status;
    }

    // Loads the room scene; its start enters the room. Before the start the
    // scene's room layer may be prepared, as its scene data would be.
    Pellmoor_Network& Visit(const scenes::ContentScene& scene,
                            const std::function<void(Pellmoor_Network&)>& prepare = {}) {
        engine::SceneManager::LoadScene(std::string(scene.name));
        RunFrames(1);
        Pellmoor_Network* room = Pellmoor_Network::Instance();
        EXPECT_NE(room, nullptr);
        if (prepare) prepare(*room);
        RunFrames(1);
        return *room;
    }

    // Enters a room handed over by name, past the first attempt; whether
    // the world is in a room then.
    bool EnterHandedOver(const std::string& room, const std::string& region = "us",
                         const scenes::ContentScene& scene = scenes::kPellmoor,
                         const std::function<void(Pellmoor_Network&)>& prepare = {}) {
        HandOver(TizmoRoomType::Dating, region, room);
        Visit(scene, prepare);
        Run(1.5);
        return World().InRoom();
    }

    // Another user's device, pumped by Run.
    localservices::ScriptedPeer& Peer(const std::string& userId, const std::string& region = "") {
        peers_.push_back(std::make_unique<localservices::ScriptedPeer>(*service, userId, region));
        peers_.back()->Connect();
        return *peers_.back();
    }

    // Runs 60-per-second frames, pumping the peers and the test's devices
    // before each.
    void Run(double seconds) { Frames(seconds, false); }
    // The same, waiting before each frame until the worker pool is idle, so
    // that a REST exchange begun in one frame is answered by the next.
    void RunSettled(double seconds) { Frames(seconds, true); }

    void Frames(double seconds, bool settled) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) {
            if (settled) engine::World::WaitForWorkers(std::chrono::seconds(10));
            for (auto& peer : peers_) peer->Pump();
            PumpAll();
            RunFrames(1);
        }
    }

    // The host calls with one text, as "method(text)".
    std::vector<std::string> HostCalls() const {
        std::vector<std::string> calls;
        for (const auto& call : recording->calls()) {
            std::string text;
            if (call.args.size() == 1 && std::holds_alternative<std::string>(call.args[0])) {
                text = std::get<std::string>(call.args[0]);
            }
            calls.push_back(call.method + "(" + text + ")");
        }
        return calls;
    }

    // Whether a log entry holds the text.
    bool LogMentions(std::string_view text) const {
        for (const auto& [level, entry] : log->entries()) {
            if (entry.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // How many log entries hold the text.
    int CountLogs(std::string_view text) const {
        int count = 0;
        for (const auto& [level, entry] : log->entries()) count += entry.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // The rooms a lobby of the region lists, as "name:players".
    std::vector<std::string> Listed(const std::string& lobby, const std::string& region = "us") {
        realtime::RoomClient& looker = Connected("lobby looker", region);
        looker.Pump();
        looker.JoinLobby({lobby});
        looker.Pump();
        std::vector<std::string> rooms;
        for (const auto& info : Recorder(looker).roomList) {
            rooms.push_back(info.name + ":" + std::to_string(info.playerCount));
        }
        looker.Disconnect();
        return rooms;
    }

    static realtime::RoomClient& World() { return realtime::Network::Client(); }
    static realtime::Room& WorldRoom() { return *World().CurrentRoom(); }

    std::shared_ptr<RecordingHost> recording = std::make_shared<RecordingHost>();
    BuildManager* build = nullptr;
    NetworkManager* network = nullptr;
    PlayerManager* players = nullptr;
    SessionUserManager* session = nullptr;
    FriendsRecorder* friends = nullptr;

private:
    std::vector<std::unique_ptr<localservices::ScriptedPeer>> peers_;
};

}  // namespace testsupport
