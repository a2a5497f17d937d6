#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DefaultSpawnPoint.h"
#include "app/EventManager.h"
#include "app/SceneInformationManager.h"
#include "app/SceneLoadManager.h"
#include "avatar/AvatarConfig.h"
#include "input/MyInputManager.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Template.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Partner.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/SceneCatalog.h"
#include "social/ChatBarLabelManager.h"
#include "social/ChatBarManager.h"
#include "support/RoomEntryFixture.h"
#include "voice/Agora_Manager.h"

namespace {

using engine::LogLevel;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Prepare = std::function<void(Pellmoor_Network&)>;

class SpawnTest : public testsupport::RoomEntryTest {
protected:
    // The world as user 43 in the room "plaza" of the scene; the room layer
    // may be prepared before the scene starts.
    bool Enter(const Prepare& prepare = {}, const scenes::ContentScene& scene = scenes::kPellmoor) {
        SignIn(43);
        return EnterHandedOver("plaza", "us", scene, prepare);
    }

    static Player_Controller_Mobile* Mine() { return Player_Controller_Mobile::mine().Get(); }

    int CountLogs(std::string_view text) const {
        int count = 0;
        for (const auto& [level, entry] : log->entries()) count += entry.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};

// Joining spawns the own player once: every client gets the outfit, the
// compact user JSON and the partner id, the player carries "myJSON", the
// scene hears "OnPhotonConnect" and the stick is shown.
TEST_F(SpawnTest, JoiningSpawnsTheOwnPlayerWithItsDataAndAnnouncesIt) {
    localservices::ScriptedPeer& peer = Peer("42");
    peer.JoinByName("plaza");
    Run(0.5);
    int connects = 0;
    ASSERT_TRUE(Enter([&](Pellmoor_Network&) {
        EventManager::StartListening("OnPhotonConnect", EventManager::Listener::FromCall([&connects] { ++connects; }));
        MyInputManager::Instance()->joystick->gameObject().SetActive(false);
    }));

    ASSERT_NE(Mine(), nullptr);
    EXPECT_TRUE(Pellmoor_Network::initialized());
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(MyInputManager::Instance()->joystick->gameObject().activeSelf());
    const std::string json = session->GetPhotonUserJson();
    const realtime::Properties& properties = World().LocalPlayer().CustomProperties();
    ASSERT_TRUE(properties.contains("myJSON"));
    EXPECT_EQ(properties.at("myJSON"), realtime::Value(json));

    EXPECT_TRUE(peer.SeesPlayer(43));
    const int actor = World().LocalPlayer().ActorNumber();
    EXPECT_THAT(peer.heard(),
                Contains(HasSubstr(realtime::Value(json).ToString() + ", 43] from #" + std::to_string(actor))));
    EXPECT_THAT(peer.heard(), Contains(HasSubstr("myJSON")));
    EXPECT_TRUE(log->Has(LogLevel::Info, "InitializePlayer: starting"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "InitializePlayer: Searching for spawn point"));

    // Another join while the player lives on is refused, and the spawn
    // does not mark the player ready again.
    Pellmoor_Network& room = *Pellmoor_Network::Instance();
    Pellmoor_Network::initialized() = false;
    room.initPlayer = true;
    Run(0.1);
    EXPECT_TRUE(log->Has(LogLevel::Warning, "InitializePlayer called, but an owned player already exists."));
    EXPECT_FALSE(Pellmoor_Network::initialized());
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(CountLogs("InitializePlayer: starting"), 1);
}

// The spawned player comes from the room scene's template: every component
// wired to its controller, and its body streamed to the others.
TEST_F(SpawnTest, TheSpawnedPlayerIsTheScenesTemplateAndStreamsItsBody) {
    localservices::ScriptedPeer& peer = Peer("42");
    peer.JoinByName("plaza");
    Run(0.5);
    ASSERT_TRUE(Enter());
    Player_Controller_Mobile* own = Mine();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject().name(), Pellmoor_Network::Instance()->playerTemplate->name);
    EXPECT_TRUE(own->playerMovement && own->playerCollisions && own->playerHop && own->playerAnimations &&
                own->playerEmotes && own->playerSounds && own->playerAlternateMovements && own->speechBubble &&
                own->spinePlayerController && own->playerPartner && own->playerName && own->homeIslandCameraFollow);
    EXPECT_EQ(own->playerPartner->playerControllerMobile.Get(), own);

    own->gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({5, 6});
    Run(0.2);
    EXPECT_THAT(peer.heard(),
                Contains(HasSubstr("stream " + std::to_string(own->photonView()->ViewID()) + " [(5, 6)")));
}

// The outfit slot carries the stored outfit in its compact form; without a
// readable one the spawn goes on with an empty record, and an unreadable
// text stays stored.
TEST_F(SpawnTest, TheSpawnCarriesTheStoredOutfit) {
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::string> fullSkin;
        bool found;
    };
    const std::vector<Row> rows = {
        {"a stored outfit", R"({"_skinCategories":["Full Skins"],"_skinIds":["Full Skins/Gold"]})", "Full Skins/Gold",
         true},
        {"nothing stored", std::nullopt, std::nullopt, true},
        {"the text null", "null", std::nullopt, false},
        {"a text that is no outfit", "{not an outfit", std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        if (row.stored) engine::Preferences::SetString("AvatarConfig", *row.stored);
        localservices::ScriptedPeer& peer = Peer("42");
        peer.JoinByName("plaza");
        Run(0.5);
        ASSERT_TRUE(Enter());
        ASSERT_NE(Mine(), nullptr);

        AvatarConfig::AvatarConfigCompact expected;
        expected.F = row.fullSkin;
        if (row.fullSkin) {
            expected.S = std::vector<std::uint16_t>{4};
            expected.I = std::vector<std::uint16_t>{AvatarConfig::AvatarConfigCompact::kNoCode};
        }
        EXPECT_THAT(peer.heard(), Contains(HasSubstr("made Player")));
        const auto* sent = Mine()->photonView()->InstantiationData()[0].AsCustom<AvatarConfig::AvatarConfigCompact>();
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->F, expected.F);
        EXPECT_EQ(sent->S, expected.S);
        EXPECT_EQ(log->Has(LogLevel::Warning, "No avatar config found!"), !row.found);
        EXPECT_EQ(engine::Preferences::HasKey("AvatarConfig"), row.stored.has_value()) << "the stored text is kept";
    }
}

// A spawn that lacks a piece stops with the piece's error and leaves the
// player not ready, or, for a piece used after the player is made, ready
// without what that piece would have done.
TEST_F(SpawnTest, ASpawnMissingAPieceStopsWithItsError) {
    struct Row {
        const char* name;
        std::function<void(SpawnTest&)> before;
        Prepare prepare;
        std::string error;
        bool playerMade;
        bool initialized;
    };
    const std::string caught = "InitializePlayer: NullReferenceException! Catching the exception and continuing... ";
    const std::vector<Row> rows = {
        {"no player manager",
         [](SpawnTest& t) { engine::Destroy(&t.players->gameObject()); },
         {},
         "InitializePlayer: PlayerManager.Instance == null",
         false,
         false},
        {"no session user",
         [](SpawnTest& t) { t.session->sessionUser.reset(); },
         {},
         "InitializePlayer: SessionUserManager.Instance.sessionUser == null",
         false,
         false},
        {"no player template",
         {},
         [](Pellmoor_Network& room) { room.playerTemplate = nullptr; },
         caught + "playerTemplate is missing",
         false,
         false},
        {"a template the room cannot make",
         {},
         [](Pellmoor_Network& room) {
             room.playerTemplate = engine::Templates::FindOrRegister("NotPooled", [](engine::GameObject&) {});
         },
         caught + "the instantiated player is missing",
         false,
         false},
        {"no event hub",
         {},
         [](Pellmoor_Network&) { engine::Destroy(&engine::FindObjectOfType<EventManager>()->gameObject()); },
         caught + "EventManager is missing",
         true,
         true},
        {"an input manager without its stick",
         {},
         [](Pellmoor_Network&) { MyInputManager::Instance()->joystick = nullptr; },
         caught + "MyInputManager.joystick is missing",
         true,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        SignIn(43);
        if (row.before) row.before(*this);
        HandOver(TizmoRoomType::Dating, "us", "plaza");
        Visit(scenes::kPellmoor, row.prepare);
        Run(1.5);
        ASSERT_TRUE(World().InRoom()) << "the room stays joined";
        EXPECT_TRUE(log->Has(LogLevel::Error, row.error));
        EXPECT_EQ(Mine() != nullptr, row.playerMade);
        EXPECT_EQ(Pellmoor_Network::initialized(), row.initialized);
        // No retry until the next join.
        Run(1);
        EXPECT_EQ(CountLogs("InitializePlayer: starting"), 1);
    }
}

// The player spawns at the scene's default marker: one of its spots in a
// scene with several, its own position in any other; without a default
// marker at the origin.
TEST_F(SpawnTest, ThePlayerSpawnsAtTheScenesDefaultMarker) {
    struct Row {
        const char* name;
        const scenes::ContentScene* scene;
        std::string comingFromScene;
        engine::Vector3 expected;
    };
    const std::vector<Row> rows = {
        {"a scene with spawn spots draws one", &scenes::kPellmoor, "", {7, 8, 0}},
        {"another scene takes the marker's position", &scenes::kVolleyball, "", {3, 4, 0}},
        {"only a marker for arrivals from elsewhere", &scenes::kPellmoor, "Arcade", {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(Enter(
            [&](Pellmoor_Network&) {
                DefaultSpawnPoint* marker = engine::FindObjectOfType<DefaultSpawnPoint>();
                marker->transform().SetPosition({3, 4, 0});
                marker->spawnPositions = {{7, 8, 0}};
                marker->comingFromScene = row.comingFromScene;
            },
            *row.scene));
        ASSERT_NE(Mine(), nullptr);
        EXPECT_EQ(Mine()->transform().position(), row.expected);
        if (row.comingFromScene.empty()) {
            EXPECT_EQ(Pellmoor_Network::Instance()->_gotoWhenDateArrives, row.expected);
        }
    }
}

// A scene that follows a visit without a leave starts its own visit with
// nothing spawned: the player is ready only once this visit spawns it.
TEST_F(SpawnTest, AVisitAfterAVisitStartsWithThePlayerNotReady) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Pellmoor_Network::initialized());
    HandOver(TizmoRoomType::Dating, "us", "plaza");
    Visit(scenes::kVolleyball,
          [](Pellmoor_Network&) { EXPECT_FALSE(Pellmoor_Network::initialized()) << "before this visit's spawn"; });
    Run(1.5);
    ASSERT_TRUE(World().InRoom());
    EXPECT_TRUE(Pellmoor_Network::initialized());
    EXPECT_NE(Mine(), nullptr);
    EXPECT_EQ(CountLogs("InitializePlayer: starting"), 2);
}

// After a drop the player comes back where it was, not at the marker.
TEST_F(SpawnTest, AReconnectRespawnsThePlayerWhereItWas) {
    ASSERT_TRUE(Enter());
    ASSERT_NE(Mine(), nullptr);
    Mine()->transform().SetPosition({5, 6, 0});
    Run(0.1);
    service->Drop(World(), realtime::DisconnectCause::ServerTimeout);
    Run(0.1);
    EXPECT_EQ(Mine(), nullptr) << "the room's objects go with the connection";
    EXPECT_FALSE(Pellmoor_Network::initialized());

    Run(12);
    ASSERT_TRUE(World().InRoom());
    ASSERT_NE(Mine(), nullptr);
    EXPECT_EQ(Mine()->transform().position(), (engine::Vector3{5, 6, 0}));
    EXPECT_TRUE(Pellmoor_Network::initialized());
    EXPECT_EQ(CountLogs("InitializePlayer: starting"), 2);
    EXPECT_FALSE(log->Has(LogLevel::Warning, "InitializePlayer called, but an owned player already exists."));
}

// What the leave's steps see, each recorded by a neighbour the leave calls.
struct LeaveSteps {
    std::vector<std::string> seen;
};

LeaveSteps& Steps() {
    static LeaveSteps steps;
    return steps;
}

class VoiceRecorder : public Agora_Manager {
public:
    void LeaveChannel() override { Steps().seen.push_back("voice left"); }
};

class ChatBarRecorder : public ChatBarManager {
public:
    void UnListenToPellmoorNetwork() override {
        ChatBarManager::UnListenToPellmoorNetwork();
        Steps().seen.push_back("chat bar stops listening");
    }
};

class LabelsRecorder : public ChatBarLabelManager {
public:
    void HideLandLabels() override {
        const NetworkManager* network = NetworkManager::Instance();
        Steps().seen.push_back("land labels hidden, land name \"" + (network ? network->landName : "?") + "\"");
    }
};

using LeaveTest = SpawnTest;

// A leave disconnects, then goes through its steps once, in order, and ends
// on the way home with the host told; from the disconnected state it
// completes on the next frame.
TEST_F(LeaveTest, ALeaveRunsItsStepsInOrderAndGoesHome) {
    for (bool alreadyDisconnected : {false, true}) {
        SCOPED_TRACE(alreadyDisconnected ? "already disconnected" : "in the room");
        TearDown();
        SetUp();
        Steps().seen.clear();
        auto& router = engine::GameObject::Create("SceneLoadManager").AddComponent<SceneLoadManager>();
        engine::DontDestroyOnLoad(router.gameObject());
        network->landName = "Green Acres";
        ASSERT_TRUE(Enter([&](Pellmoor_Network& room) {
            engine::GameObject& voice = engine::GameObject::Create("Voice");
            voice.AddComponent<VoiceRecorder>();
            voice.AddComponent<ChatBarRecorder>();
            voice.AddComponent<LabelsRecorder>();
            room.PlayerDisconnected.push_back(engine::Callback<void()>::FromCall([] {
                const Pellmoor_Network* layer = Pellmoor_Network::Instance();
                Steps().seen.push_back("PlayerDisconnected, room \"" + layer->previousRoom + "\"");
            }));
        }));
        Pellmoor_Network& room = *Pellmoor_Network::Instance();
        SceneInformationManager::Instance()->sceneInformation.publicSpace = true;
        friends->SetFakeFriends({42});
        if (alreadyDisconnected) {
            // A drop, before the loop's next attempt.
            service->Drop(World(), realtime::DisconnectCause::ServerTimeout);
            Run(0.1);
            ASSERT_EQ(World().State(), realtime::ClientState::Disconnected);
            ASSERT_THAT(Steps().seen, IsEmpty());
        }

        const std::size_t callsBefore = recording->calls().size();
        Pellmoor_Network::playerDidLeaveGame();
        EXPECT_TRUE(Pellmoor_Network::_wantsToLeave());
        Run(0.1);

        EXPECT_THAT(Steps().seen, ElementsAre("PlayerDisconnected, room \"plaza\"", "voice left",
                                              "chat bar stops listening", "land labels hidden, land name \"\""));
        EXPECT_FALSE(Pellmoor_Network::_wantsToLeave());
        EXPECT_FALSE(Pellmoor_Network::initialized());
        EXPECT_FALSE(Pellmoor_Network::amPrimaryPlayer());
        EXPECT_EQ(Pellmoor_Network::partnerPlayer(), -1);
        EXPECT_TRUE(room.previousRoom.empty());
        EXPECT_THAT(friends->fakeFriends, IsEmpty());
        EXPECT_FALSE(SceneInformationManager::Instance()->SceneInformation().publicSpace);
        std::vector<std::string> calls;
        for (std::size_t i = callsBefore; i < recording->calls().size(); ++i) {
            calls.push_back(recording->calls()[i].method);
        }
        EXPECT_THAT(calls, ElementsAre("playerDidLeaveGame", "nextScene"));
        EXPECT_THAT(HostCalls().back(), HasSubstr("HOMEISLAND"));
        // The room layer hears the room no more.
        World().ConnectUsingSettings();
        Run(0.5);
        EXPECT_FALSE(log->Has(LogLevel::Info, "Failed to connect to Photon Server"));
        EXPECT_EQ(Steps().seen.size(), 4u) << "the leave ran once";
    }
}

}  // namespace
