#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "input/CameraPanning.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/SceneCatalog.h"
#include "support/RoomEntryFixture.h"
#include "ui/PopupManager.h"
#include "voice/Agora_Manager.h"

namespace {

using engine::LogLevel;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using VoiceChatMode = PlayerManager::VoiceChatMode;

class VoiceRecorder : public Agora_Manager {
public:
    void DisconnectWithoutRetry() override { ++disconnects; }
    int disconnects = 0;
};

class VisitControlTest : public testsupport::RoomEntryTest {
protected:
    // The world as user 42, leading a pair visit with user 43 in the room
    // "pair"; with `partner` the partner's device is there with its player.
    localservices::ScriptedPeer* EnterPair(bool partner = true) {
        SignIn(42, "42:43");
        players->voiceChatMode = VoiceChatMode::Pair;
        HandOver(TizmoRoomType::Dating, "us", "pair");
        Visit(scenes::kPellmoor, [this](Pellmoor_Network&) {
            EventManager::StartListening("OnPhotonConnect", EventManager::Listener::FromCall([this] { ++connects; }));
            voice = &engine::GameObject::Create("Voice").AddComponent<VoiceRecorder>();
        });
        localservices::ScriptedPeer* ben = nullptr;
        if (partner) {
            ben = &Peer("43");
            ben->JoinByName("pair");
        }
        Watch(1.5);
        EXPECT_TRUE(World().InRoom());
        if (ben != nullptr) {
            EXPECT_TRUE(ben->SpawnPlayer("Ben", 42));
            Watch(0.5);
        }
        popupsSeen.clear();
        return ben;
    }

    // Runs, keeping each popup the manager switches to.
    void Watch(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) {
            Run(1.0 / 60);
            const std::string shown = Popups().curPopup;
            if (popupsSeen.empty() || popupsSeen.back() != shown) popupsSeen.push_back(shown);
        }
    }

    // Runs until the condition holds (at most `seconds`); the seconds it took.
    double WatchUntil(const std::function<bool()>& holds, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (holds()) return t;
            Watch(1.0 / 60);
        }
        return -1;
    }

    static PopupManager& Popups() { return *PopupManager::Instance(); }
    static Pellmoor_Network& Room() { return *Pellmoor_Network::Instance(); }
    static Player_Controller_Mobile* Mine() { return Player_Controller_Mobile::mine().Get(); }

    int CountLogs(std::string_view text) const {
        int count = 0;
        for (const auto& [level, entry] : log->entries()) count += entry.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    int connects = 0;
    VoiceRecorder* voice = nullptr;
    std::vector<std::string> popupsSeen;
};

// A dropped connection, silent or clean, is shown and mended: the world
// rejoins the same room, its player comes back once where it stood and the
// popups close; the partner sees one player of that user throughout.
TEST_F(VisitControlTest, ADroppedConnectionRejoinsTheSameRoomWhereThePlayerStood) {
    struct Row {
        const char* name;
        bool silent;
    };
    for (const Row& row : std::vector<Row>{{"a silent drop", true}, {"a clean drop", false}}) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        connects = 0;
        localservices::ScriptedPeer* ben = EnterPair();
        ASSERT_NE(Mine(), nullptr);
        Mine()->transform().SetPosition({4, 5, 0});
        Watch(0.1);
        log->Clear();

        if (row.silent) {
            service->Cut(World());
        } else {
            service->Drop(World(), realtime::DisconnectCause::ServerTimeout);
        }
        // A silent drop is noticed at the client's time-out.
        const double noticed = WatchUntil([] { return !World().IsConnected(); }, 15);
        ASSERT_GE(noticed, 0);
        if (row.silent) {
            EXPECT_GT(noticed, 9);
        }
        Watch(0.1);
        EXPECT_EQ(Popups().curPopup, "reconnecting");
        EXPECT_FALSE(Pellmoor_Network::initialized());
        EXPECT_TRUE(Room().initPlayer);
        EXPECT_FALSE(network->Connected);
        const realtime::Properties& own = World().LocalPlayer().CustomProperties();
        EXPECT_EQ(own.at("pl"), realtime::Value(false));
        EXPECT_EQ(own.at("mp"), realtime::Value(false));
        EXPECT_FALSE(own.contains("s"));

        ASSERT_GE(WatchUntil([] { return World().InRoom() && Pellmoor_Network::initialized(); }, 40), 0);
        EXPECT_EQ(WorldRoom().Name(), "pair");
        ASSERT_NE(Mine(), nullptr);
        EXPECT_EQ(Mine()->transform().position(), (engine::Vector3{4, 5, 0}));
        EXPECT_EQ(connects, 2);
        EXPECT_EQ(CountLogs("InitializePlayer: starting"), 1);
        // The old actor of a silent drop is listed until the service's
        // time-out: the joins before are refused and tried again.
        EXPECT_EQ(LogMentions("Failed to join room. Error Code: 32746"), row.silent);
        Watch(1);
        EXPECT_EQ(Popups().curPopup, "");
        EXPECT_THAT(popupsSeen, Contains("reconnecting"));
        EXPECT_EQ(ben->PlayersSeen(42), 1);
    }
}

// The loop a drop arms: attempts from 1 s of loop time, every 10 s; at 65 s
// "disconnected", then over again. A pause of 65 s gives up at once.
TEST_F(VisitControlTest, TheLoopTriesEveryTenSecondsAndGivesUpAtSixtyFive) {
    localservices::ScriptedPeer* ben = EnterPair();
    service->Drop(World(), realtime::DisconnectCause::ServerTimeout);
    Watch(0.1);
    // The partner, master now, lets nobody else in: every attempt's join is refused.
    ASSERT_TRUE(ben->client().CurrentRoom()->SetMaxPlayers(1));
    EXPECT_EQ(Popups().curPopup, "reconnecting");
    log->Clear();
    Watch(64.8);
    std::vector<std::string> attempts;
    for (const auto& [level, entry] : log->entries()) {
        if (entry.starts_with("Attempting reconnect")) attempts.push_back(entry);
    }
    EXPECT_THAT(attempts, ElementsAre("Attempting reconnect (attempt 0)", "Attempting reconnect (attempt 1)",
                                      "Attempting reconnect (attempt 2)", "Attempting reconnect (attempt 3)",
                                      "Attempting reconnect (attempt 4)", "Attempting reconnect (attempt 5)",
                                      "Attempting reconnect (attempt 6)"));
    Watch(0.3);
    EXPECT_THAT(popupsSeen, Contains("disconnected"));
    EXPECT_TRUE(Room()._reconnecting) << "the loop starts over";

    // In the background the wall clock runs without frames.
    log->Clear();
    Watch(5);
    engine::World::SetApplicationPaused(true);
    engine::WallClock::Advance(64);
    Watch(0.1);
    EXPECT_GT(Room()._reconnectTimer, 5) << "64 s away is not enough";
    engine::WallClock::Advance(1);
    Watch(0.05);
    EXPECT_LT(Room()._reconnectTimer, 0.1) << "65 s away gives up at once";
    EXPECT_FALSE(Room()._pauseTime);
    engine::World::SetApplicationPaused(false);
}

// The partner gone: the countdown runs in its popup's label and ends the
// visit at 60.9 s: the room and voice are left, nothing rejoins.
TEST_F(VisitControlTest, APartnerGoneCountsDownAndEndsTheVisit) {
    localservices::ScriptedPeer* ben = EnterPair();
    ASSERT_TRUE(Room()._hadPartnerConnected);
    ben->client().LeaveRoom();
    Watch(0.2);
    EXPECT_EQ(Popups().curPopup, "disconnecting_partner");
    EXPECT_EQ(Popups().partnerDisconnectText->text(), "YOU WILL LEAVE THE ARCADE IN 0:60");
    Watch(51);
    EXPECT_EQ(Popups().partnerDisconnectText->text(), "YOU WILL LEAVE THE ARCADE IN 0:9");
    ASSERT_GE(WatchUntil([] { return Pellmoor_Network::Instance()->_disconnectedDueToInactivity; }, 10), 0);
    Watch(0.1);
    // "disconnected_partner" gives way to it in the same step.
    EXPECT_EQ(Popups().curPopup, "disconnected_inactivity");
    EXPECT_EQ(voice->disconnects, 1);
    Watch(30);
    EXPECT_FALSE(World().IsConnected()) << "nothing rejoins";
    EXPECT_THAT(popupsSeen, Not(Contains("reconnecting")));
    EXPECT_EQ(Popups().curPopup, "disconnected_inactivity");
}

// The countdown resets when the partner comes back and leaves a leave the
// user is confirming on screen; a visit without a partner never counts.
TEST_F(VisitControlTest, TheCountdownResetsOnReturnAndKeepsALeaveBeingConfirmed) {
    localservices::ScriptedPeer* ben = EnterPair();
    Popups().ShowPopup("leave_ok");
    ben->client().LeaveRoom();
    Watch(5);
    EXPECT_EQ(Popups().curPopup, "leave_ok");
    EXPECT_EQ(Popups().partnerDisconnectText->text(), "YOU WILL LEAVE THE ARCADE IN 0:55");
    Popups().ShowPopup("");
    Watch(25);
    EXPECT_EQ(Popups().curPopup, "disconnecting_partner");

    ben->JoinByName("pair");
    ASSERT_GE(WatchUntil([&] { return ben->client().InRoom(); }, 5), 0);
    ben->SpawnPlayer("Ben", 42);
    Watch(0.5);
    EXPECT_EQ(Room()._partnerDisconnectTimer, 0);
    EXPECT_EQ(Popups().curPopup, "");

    TearDown();
    SetUp();
    SignIn(42);
    EnterHandedOver("plaza");
    localservices::ScriptedPeer& other = Peer("44");
    other.JoinByName("plaza");
    Watch(1);
    other.SpawnPlayer("Cy", 44);
    Watch(1);
    other.client().LeaveRoom();
    Watch(5);
    EXPECT_FALSE(Room()._hadPartnerConnected);
    EXPECT_EQ(Room()._partnerDisconnectTimer, 0);
    EXPECT_NE(Popups().curPopup, "disconnecting_partner");
}

// The own player is placed at the spawn marker once, and the camera pans
// from then on.
TEST_F(VisitControlTest, TheFirstPlacementLetsTheCameraPan) {
    SignIn(42);
    HandOver(TizmoRoomType::Dating, "us", "plaza");
    Visit(scenes::kPellmoor);
    auto* panning = engine::Camera::main()->gameObject().GetComponent<CameraPanning>();
    ASSERT_NE(panning, nullptr);
    EXPECT_FALSE(panning->enabled());
    Watch(1.5);
    ASSERT_NE(Mine(), nullptr);
    EXPECT_FALSE(Room()._firstWaitForDate);
    EXPECT_EQ(Mine()->transform().position(), Room()._gotoWhenDateArrives);
    EXPECT_TRUE(panning->enabled());
}

// The secondary waits for its partner's room: "waiting_for_partner", from
// 60 s "partner_long_time".
TEST_F(VisitControlTest, TheSecondaryWaitsForThePartnersRoom) {
    SignIn(43, "42:43");
    players->voiceChatMode = VoiceChatMode::Pair;
    PresenceRegion(42, "us");
    HandOver(TizmoRoomType::Dating);
    Visit(scenes::kPellmoor);
    ASSERT_GE(WatchUntil([] { return Pellmoor_Network::Instance()->teamRoomJoin->isWaitingForFriend; }, 5), 0);
    Watch(1);
    EXPECT_EQ(Popups().curPopup, "waiting_for_partner");
    ASSERT_GE(WatchUntil([] { return PopupManager::Instance()->curPopup == "partner_long_time"; }, 62), 0);
    EXPECT_NEAR(Room()._firstWaitForDateTimer, 60, 0.05);
}

}  // namespace
