#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/RemoteConfigs.h"
#include "app/SceneInformationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/realtime/CustomTypes.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/TeamRoomJoin.h"
#include "scenes/SceneCatalog.h"
#include "social/ChatBarManager.h"
#include "support/RoomEntryFixture.h"
#include "ui/PopupManager.h"

namespace {

using engine::LogLevel;
using realtime::ErrorCode;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using VoiceChatMode = PlayerManager::VoiceChatMode;
using Mode = BuildManager::DebugMode;

using PellmoorNetworkTest = testsupport::RoomEntryTest;

// Made, the room layer sets the world's client up for a visit and starts it
// from no connection.
TEST_F(PellmoorNetworkTest, MadeTheRoomLayerSetsUpTheWorldsClient) {
    World().ConnectUsingSettings();
    Run(0.1);
    ASSERT_TRUE(World().IsConnected());
    // Built from a template, so its player template is set before it is made.
    const engine::TemplatePtr player = engine::Templates::Register(
        "NetworkedPlayer", [](engine::GameObject& root) { root.AddComponent<realtime::NetworkView>(); });
    engine::Instantiate(engine::Templates::Register("RoomLayer", [player](engine::GameObject& root) {
        root.AddComponent<Pellmoor_Network>().playerTemplate = player;
    }));

    EXPECT_EQ(realtime::InstantiationPool::Find("NetworkedPlayer"), player);
    EXPECT_TRUE(realtime::CustomTypes::IsRegistered(253));
    EXPECT_TRUE(World().automaticallySyncScene);
    EXPECT_EQ(World().keepAliveInBackground, 180);
    Run(0.1);
    EXPECT_EQ(World().State(), realtime::ClientState::Disconnected);
    // Before the visit's first attempt a disconnect is not the visit's.
    EXPECT_FALSE(log->Has("Photon disconnected: ClientDisconnect"));
    // With a session user there is no test login.
    EXPECT_THAT(friends->calls, IsEmpty());
}

// A room layer that starts after a logout logs the test user in (outside
// Release) and loads the sample friends.
TEST_F(PellmoorNetworkTest, StartingWithoutASessionUserLoadsTheTestUser) {
    session->samplePlayerJson = R"({"partyId":"","user":{"id":5,"name":"Tess"}})";
    session->Logout();
    build->debugMode = Mode::Debug;
    Visit(scenes::kPellmoor);
    EXPECT_EQ(session->GetUserId(), 5);
    EXPECT_THAT(friends->calls, ElementsAre("SetFakeFriendProfiles()"));
}

// The keep-alive holds a paused visit's connection for three minutes.
TEST_F(PellmoorNetworkTest, APausedVisitKeepsItsRoomForThreeMinutes) {
    SignIn(42);
    ASSERT_TRUE(EnterHandedOver("plaza"));
    engine::World::SetApplicationPaused(true);
    Run(170);
    engine::World::SetApplicationPaused(false);
    Run(0.1);
    EXPECT_TRUE(World().InRoom());
    EXPECT_FALSE(LogMentions("Photon disconnected"));

    engine::World::SetApplicationPaused(true);
    Run(181);
    engine::World::SetApplicationPaused(false);
    Run(0.1);
    EXPECT_TRUE(log->Has(LogLevel::Info, "Photon disconnected: ClientTimeout"));
}

// The room layer reads who the pair is from the party id: the first of the
// two ids leads, the other follows and waits for the leader's region.
TEST_F(PellmoorNetworkTest, ThePartyIdDecidesWhoLeadsAndWhoThePartnerIs) {
    struct Row {
        const char* name;
        int ownId;
        VoiceChatMode voice;
        const char* partyId;
        bool primary;
        int partner;
        std::vector<std::string> watched;  // the extra users presence follows
        const char* logged;                // a warning or error that must be there once; "" for none
    };
    const std::vector<Row> rows = {
        {"the first of two ids leads", 42, VoiceChatMode::Pair, "42:43", true, 43, {}, ""},
        {"the second follows and watches the leader", 43, VoiceChatMode::Pair, "42:43", false, 42, {"42"}, ""},
        {"two ids that are not the own one: test mode, leading",
         7,
         VoiceChatMode::Pair,
         "42:43",
         true,
         42,
         {},
         "Both of the IDs in partyID \"42:43\" were different from our ID (7). Assuming test mode"},
        {"the own id twice: no partner, leading", 42, VoiceChatMode::Pair, "42:42", true, -1, {}, ""},
        {"another voice mode ignores the party id", 43, VoiceChatMode::Sandbox, "42:43", true, 43, {}, ""},
        {"a party id without a colon", 43, VoiceChatMode::Pair, "42", true, 43, {}, ""},
        {"no party id", 43, VoiceChatMode::Pair, "", true, 43, {}, ""},
        {"a part that is not a number",
         43,
         VoiceChatMode::Pair,
         "42:x",
         true,
         43,
         {},
         "Exception while parsing partyId: \"x\" is not a whole number of the user id's range"},
        {"a part beyond the id range",
         43,
         VoiceChatMode::Pair,
         "99999999999:43",
         true,
         43,
         {},
         "Exception while parsing partyId: \"99999999999\" is not a whole number of the user id's range"},
    };
    auto& room = engine::GameObject::Create("Room").AddComponent<Pellmoor_Network>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->Clear();
        friends->SetFakeFriends({});
        SignIn(row.ownId, row.partyId);
        players->voiceChatMode = row.voice;

        room.EnterPellmoor();

        EXPECT_EQ(Pellmoor_Network::amPrimaryPlayer(), row.primary);
        EXPECT_EQ(Pellmoor_Network::partnerPlayer(), row.partner);
        EXPECT_EQ(players->IsSecondaryPlayer, !row.primary);
        EXPECT_EQ(friends->fakeFriends, row.watched);
        EXPECT_TRUE(log->Has(LogLevel::Info, std::string("This is my Match ID: ") + row.partyId));
        EXPECT_EQ(log->Count(LogLevel::Warning) + log->Count(LogLevel::Error), *row.logged == '\0' ? 0 : 1);
        if (*row.logged != '\0') {
            EXPECT_EQ(log->CountOf(row.logged), 1);
        }
        EXPECT_EQ(engine::Preferences::GetInt("id"), row.ownId);
        EXPECT_EQ(engine::Preferences::GetString("partyId"), row.partyId);
        EXPECT_EQ(engine::Preferences::GetString("name"), "user " + std::to_string(row.ownId));
        EXPECT_TRUE(room._reconnecting);
    }
}

// Each room type enters its room: by the handed-over name in the handed-over
// region, the sandbox room, or a room the service names, with the type's
// options in the lobby of the scene.
TEST_F(PellmoorNetworkTest, EachRoomTypeJoinsItsRoomWithItsOptionsInItsLobby) {
    struct Row {
        const char* name;
        const scenes::ContentScene* scene;
        std::function<void(PellmoorNetworkTest&, Pellmoor_Network&)> arrange;
        std::string room;  // "": a name the service chose
        std::string region;
        bool visible;
        int maxPlayers;
        std::string lobby;  // where a visible room is listed
        std::size_t properties;
        bool publicSpaceAfter;
    };
    const auto handOver = [](TizmoRoomType type, std::string region, std::string room) {
        return [=](PellmoorNetworkTest& t, Pellmoor_Network&) { t.HandOver(type, region, room); };
    };
    const std::vector<Row> rows = {
        {"the pair world's handed-over room, in its region", &scenes::kPellmoor,
         handOver(TizmoRoomType::Dating, "eu", "plaza"), "plaza", "eu", true, 200, "Pellmoor", 0, false},
        {"the global space's name marks the scene a public space, in the lobby chosen before", &scenes::kPellmoor,
         handOver(TizmoRoomType::Dating, "us", "globalSpace_fallback"), "globalSpace_fallback", "us", true, 200,
         "Pellmoor", 0, true},
        {"a public-space scene's rooms are in the default lobby", &scenes::kVolleyball,
         handOver(TizmoRoomType::Dating, "asia", "~volleyball"), "~volleyball", "asia", true, 200, "", 0, true},
        {"the sandbox room, in the Debug build mode", &scenes::kPellmoor,
         [](PellmoorNetworkTest& t, Pellmoor_Network& room) {
             t.build->debugMode = Mode::Debug;
             room.enterTestSandbox = true;
         },
         "SANDBOX", "us", false, 200, "", 0, false},
        {"outside Debug the sandbox flag is an open random join", &scenes::kPellmoor,
         [](PellmoorNetworkTest&, Pellmoor_Network& room) { room.enterTestSandbox = true; }, "", "us", true, 200,
         "Pellmoor", 0, false},
        {"a visit from the home island drops the sandbox flag", &scenes::kPellmoor,
         [](PellmoorNetworkTest& t, Pellmoor_Network& room) {
             t.build->debugMode = Mode::Debug;
             t.network->unsetEnterTestSandbox = true;
             t.players->voiceChatMode = VoiceChatMode::Sandbox;
             room.enterTestSandbox = true;
         },
         "", "us", true, 200, "Pellmoor", 0, false},
        {"a voice space the service names", &scenes::kZendria, handOver(TizmoRoomType::JubbChat, "", ""), "", "us",
         false, 32, "", 0, false},
        {"the voice space's sandbox room in Debug", &scenes::kThornwick,
         [](PellmoorNetworkTest& t, Pellmoor_Network& room) {
             t.build->debugMode = Mode::Debug;
             room.enterTestSandbox = true;
         },
         "SANDBOX", "us", false, 32, "", 0, false},
        {"a new land with its properties", &scenes::kNftLand, handOver(TizmoRoomType::NftLand, "", ""), "", "us", true,
         0, "NftLandScene", 7, false},
        {"a handed-over private land", &scenes::kPrivateV2Land, handOver(TizmoRoomType::PRIVATE_V2, "eu", "land~9"),
         "land~9", "eu", true, 0, "Private Land V2", 7, false},
        {"a development run's lobby", &scenes::kPellmoor,
         [](PellmoorNetworkTest& t, Pellmoor_Network&) {
             engine::Application::SetDevelopmentRun(true);
             t.HandOver(TizmoRoomType::Dating, "us", "plaza");
         },
         "plaza", "us", true, 200, "_EDITOR", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Application::SetDevelopmentRun(false);
        build->debugMode = Mode::Release;
        network->unsetEnterTestSandbox = false;
        SignIn(42);
        players->voiceChatMode = VoiceChatMode::Pair;
        network->landId = "l-1";
        network->landName = "Ann's";
        network->sceneSubType = "NFT";

        Visit(*row.scene, [&](Pellmoor_Network& room) { row.arrange(*this, room); });
        Run(1.5);

        ASSERT_TRUE(World().InRoom());
        const realtime::Room& joined = WorldRoom();
        if (row.room.empty()) {
            EXPECT_FALSE(joined.Name().empty());
            EXPECT_NE(joined.Name(), "SANDBOX");
        } else {
            EXPECT_EQ(joined.Name(), row.room);
        }
        EXPECT_EQ(World().CloudRegion(), row.region + "/*");
        EXPECT_EQ(joined.IsVisible(), row.visible);
        EXPECT_EQ(joined.MaxPlayers(), row.maxPlayers);
        EXPECT_THAT(joined.ExpectedUsers(), IsEmpty());
        EXPECT_EQ(joined.CustomProperties().size(), row.properties);
        if (row.properties > 0) {
            EXPECT_EQ(joined.CustomProperties().at("landId"), realtime::Value("l-1"));
            EXPECT_EQ(joined.CustomProperties().at("landName"), realtime::Value("Ann's"));
            EXPECT_EQ(joined.CustomProperties().at("sceneSubType"), realtime::Value("NFT"));
            EXPECT_EQ(joined.CustomProperties().at("landOwnerId"), realtime::Value(""));
        }
        if (row.visible) {
            EXPECT_THAT(Listed(row.lobby, row.region), Contains(joined.Name() + ":1"));
        }
        EXPECT_EQ(SceneInformationManager::Instance()->SceneInformation().publicSpace, row.publicSpaceAfter);
        // The handed-over state is taken.
        EXPECT_EQ(network->nextRoomToJoin, "");
        EXPECT_EQ(network->nextRegionToJoin, "");
        EXPECT_TRUE(network->Connected);
        EXPECT_EQ(Pellmoor_Network::Instance()->previousRoom, joined.Name());
    }
    engine::Application::SetDevelopmentRun(false);
}

// A join is announced to the chat bar, the kick tool and presence, each when
// it is there.
TEST_F(PellmoorNetworkTest, AJoinReachesTheChatBarTheKickToolAndPresence) {
    SignIn(42);
    HandOver(TizmoRoomType::Dating, "us", "plaza");
    // Made before the scene, so that the scene's own kick tool gives way.
    auto* kick = &engine::GameObject::Create("KickPlayerManager").AddComponent<testsupport::KickRecorder>();
    engine::DontDestroyOnLoad(kick->gameObject());
    ChatBarManager* chatBar = nullptr;
    Pellmoor_Network& room = Visit(scenes::kPellmoor, [&](Pellmoor_Network&) {
        chatBar = &engine::GameObject::Create("ChatBar").AddComponent<ChatBarManager>();
    });
    Run(1.5);
    ASSERT_TRUE(World().InRoom());
    EXPECT_THAT(kick->calls, ElementsAre("KickButtonShow()"));
    EXPECT_EQ(chatBar->pellmoorNetwork.Get(), &room);
    // Presence publishes the new room: its follow-up connects it as the user.
    EXPECT_EQ(friends->connectedUserId, 42);
}

TEST_F(PellmoorNetworkTest, ARoomTypeOfNoneJoinsNothing) {
    SignIn(42);
    Pellmoor_Network& room = Visit(scenes::kPellmoor);
    // The road home leaves no room type.
    room.roomType = TizmoRoomType::None;
    Run(2);
    EXPECT_EQ(World().State(), realtime::ClientState::ConnectedToMaster);
    EXPECT_FALSE(room.needsToJoinRoom);
    EXPECT_FALSE(room.GetRoomOptions());
}

TEST_F(PellmoorNetworkTest, TheRegionIsTheHandedOverOneThePartnersOrTheBest) {
    struct Row {
        const char* name;
        Mode mode;
        std::function<void(PellmoorNetworkTest&)> arrange;
        std::string region;
        std::string stored;  // the best region the world's client keeps afterwards
    };
    const std::vector<Row> rows = {
        {"the stored best region outside Release", Mode::Debug, [](PellmoorNetworkTest&) {}, "asia", "asia"},
        {"in Release the best is measured again", Mode::Release, [](PellmoorNetworkTest&) {}, "us", "us"},
        {"a handed-over region", Mode::Release,
         [](PellmoorNetworkTest& t) { t.HandOver(TizmoRoomType::Dating, "eu", "plaza"); }, "eu", "asia"},
        {"the secondary of a pair takes the partner's region", Mode::Release,
         [](PellmoorNetworkTest& t) {
             t.SignIn(43, "42:43");
             t.PresenceRegion(42, "eu");
         },
         "eu", "asia"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->Clear();
        engine::Preferences::SetString(realtime::Network::kBestRegionPreference, "asia");
        build->debugMode = row.mode;
        players->voiceChatMode = VoiceChatMode::Pair;
        SignIn(42, "42:43");
        row.arrange(*this);

        Visit(scenes::kPellmoor);
        Run(1.2);

        EXPECT_EQ(World().CloudRegion(), row.region + "/*");
        EXPECT_EQ(engine::Preferences::GetString(realtime::Network::kBestRegionPreference), row.stored);
    }
    EXPECT_TRUE(log->Has(LogLevel::Info, "Need partner player's region. Subscribing to updates from 42"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Found partner region: eu"));
}

// Until presence knows where the leader is, the secondary makes no attempt
// and its loop time stands still; it never gives up meanwhile.
TEST_F(PellmoorNetworkTest, ASecondaryWaitsForThePartnersRegionBeforeItConnects) {
    SignIn(43, "42:43");
    Pellmoor_Network& room = Visit(scenes::kPellmoor);
    Run(70);
    EXPECT_FALSE(log->Has("Attempting reconnect (attempt 0)"));
    EXPECT_EQ(room._reconnectTimer, 0);
    EXPECT_EQ(World().State(), realtime::ClientState::PeerCreated);
    EXPECT_EQ(PopupManager::Instance()->curPopup, "");

    // An attempt made regardless waits too, and arrival would join.
    room.Connect();
    EXPECT_TRUE(log->Has(LogLevel::Warning, "Partner's region still empty. Waiting..."));
    EXPECT_TRUE(room.needsToJoinRoom);
    EXPECT_EQ(World().State(), realtime::ClientState::PeerCreated);

    PresenceRegion(42, "asia");
    Run(1.1);
    EXPECT_TRUE(log->Has("Attempting reconnect (attempt 0)"));
    EXPECT_EQ(World().CloudRegion(), "asia/*");
}

// Without a service every attempt fails: they come at 1, 11, ..., 61 s of
// loop time, the loop gives up at 65 s with "disconnected" and starts over.
TEST_F(PellmoorNetworkTest, AttemptsComeEveryTenSecondsAndTheLoopGivesUpAt65Seconds) {
    service.reset();
    SignIn(42);
    Pellmoor_Network& room = Visit(scenes::kPellmoor);
    ASSERT_TRUE(room._reconnecting);
    PopupManager& popups = *PopupManager::Instance();

    std::vector<std::string> attempts;  // "<loop time>: <log line>"
    double gaveUpAfter = -1;
    int attemptsSeen = 0;
    while (gaveUpAfter < 0 || room._reconnectTimer < 1.5) {
        const double before = room._reconnectTimer;
        RunFixedSteps(1);
        if (gaveUpAfter < 0 && popups.curPopup == "disconnected") gaveUpAfter = before + 0.02;
        int seen = 0;
        std::string last;
        for (const auto& [level, text] : log->entries()) {
            if (text.starts_with("Attempting reconnect")) {
                ++seen;
                last = text;
            }
        }
        if (seen > attemptsSeen) {
            attemptsSeen = seen;
            attempts.push_back(std::to_string(std::lround(room._reconnectTimer * 100)) + ": " + last);
        }
        ASSERT_LT(attempts.size(), 10u);
    }
    EXPECT_THAT(attempts,
                ElementsAre("100: Attempting reconnect (attempt 0)", "1100: Attempting reconnect (attempt 1)",
                            "2100: Attempting reconnect (attempt 2)", "3100: Attempting reconnect (attempt 3)",
                            "4100: Attempting reconnect (attempt 4)", "5100: Attempting reconnect (attempt 5)",
                            "6100: Attempting reconnect (attempt 6)",
                            // Started over after giving up.
                            "100: Attempting reconnect (attempt 0)"));
    EXPECT_EQ(std::lround(gaveUpAfter * 100), 6500);
    EXPECT_TRUE(room._reconnecting);
}

// A refused join reaches the host; only "no such room" forgets the room, so
// the next attempt finds or makes another instead of asking again.
TEST_F(PellmoorNetworkTest, AFailedJoinReachesTheHostAndNoSuchRoomForgetsTheRoom) {
    struct Row {
        const char* name;
        short code;
        bool developmentRun;
        std::string roomAfterFailure;
        bool backInPlaza;  // the next attempt's room
    };
    const std::vector<Row> rows = {
        {"no such room", ErrorCode::kNoSuchRoom, false, "", false},
        {"a full room is asked for again", ErrorCode::kRoomFull, false, "plaza", true},
        {"a development run logs instead of calling the host", ErrorCode::kRoomFull, true, "plaza", true},
    };
    // The room is hidden from random joins, so only its name leads there.
    realtime::RoomOptions hidden;
    hidden.isVisible = false;
    Peer("7").JoinByName("plaza", hidden);
    SignIn(42);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->Clear();
        const std::size_t callsBefore = HostCalls().size();
        engine::Application::SetDevelopmentRun(row.developmentRun);
        HandOver(TizmoRoomType::Dating, "us", "plaza");
        Pellmoor_Network& room = Visit(scenes::kPellmoor);
        // The join follows the arrival at the master server, which waits in the held pump.
        World().SetPumpHeld(true);
        Run(1.1);
        service->FailNextJoin(World(), row.code);
        World().SetPumpHeld(false);
        Run(0.1);

        const std::string text =
            "Failed to join room. Error Code: " + std::to_string(row.code) + " Error Message: Join failed";
        EXPECT_TRUE(log->Has(LogLevel::Info, text));
        const std::vector<std::string> calls = HostCalls();
        const std::vector<std::string> newCalls(calls.begin() + static_cast<long>(callsBefore), calls.end());
        if (row.developmentRun) {
            EXPECT_TRUE(log->Has(LogLevel::Info, "EXTERN: failureToJoinRoom(" + text + ")"));
            EXPECT_THAT(newCalls, IsEmpty());
        } else {
            EXPECT_THAT(newCalls, ElementsAre("failureToJoinRoom(" + text + ")"));
        }
        EXPECT_EQ(room.previousRoom, row.roomAfterFailure);
        EXPECT_FALSE(World().InRoom());

        Run(10);
        ASSERT_TRUE(World().InRoom());
        EXPECT_EQ(WorldRoom().Name() == "plaza", row.backInPlaza);
    }
    engine::Application::SetDevelopmentRun(false);
}

TEST_F(PellmoorNetworkTest, ArrivingAtTheMasterServerWithNoJoinPendingTellsTheHost) {
    SignIn(42);
    ASSERT_TRUE(EnterHandedOver("plaza"));
    EXPECT_THAT(HostCalls(), IsEmpty());

    // Leaving the room comes back to the master server.
    World().LeaveRoom();
    Run(0.5);
    EXPECT_THAT(HostCalls(), ElementsAre("failureToConnect(Failed to connect to Photon Server)"));

    engine::Application::SetDevelopmentRun(true);
    Pellmoor_Network::failureToConnect("no service");
    EXPECT_TRUE(log->Has(LogLevel::Info, "EXTERN: failureToConnect(no service)"));
    EXPECT_EQ(HostCalls().size(), 1u);
    engine::Application::SetDevelopmentRun(false);
}

// In a public space the configured default master takes the master role from
// whoever made the room.
TEST_F(PellmoorNetworkTest, ThePublicSpacesDefaultMasterTakesTheRole) {
    struct Row {
        const char* name;
        const scenes::ContentScene* scene;
        int defaultMaster;
        bool takes;
    };
    const std::vector<Row> rows = {
        {"the default master in a public space", &scenes::kVolleyball, 42, true},
        {"another user", &scenes::kVolleyball, 7, false},
        {"outside a public space", &scenes::kPellmoor, 42, false},
    };
    realtime::RoomOptions published;
    published.publishUserId = true;
    localservices::ScriptedPeer& maker = Peer("7");
    maker.JoinByName("arena", published);
    Run(0.1);
    ASSERT_TRUE(maker.client().InRoom());
    SignIn(42);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->Clear();
        RemoteConfigs::Instance().publicSpaceMasterId = row.defaultMaster;
        ASSERT_TRUE(EnterHandedOver("arena", "us", *row.scene));
        EXPECT_EQ(World().IsMasterClient(), row.takes);
        EXPECT_EQ(log->Has("Successfully reassign the Master Client: True"), row.takes);
        EXPECT_TRUE(log->Has(LogLevel::Info, "Remote Master Client ID: " + std::to_string(row.defaultMaster)));
        // The role changes hands after the join's report.
        EXPECT_TRUE(log->Has(LogLevel::Info, "Master Client: 7"));
        EXPECT_TRUE(log->Has(LogLevel::Info, "Current Users in Room: 2"));
        // Hand the role back for the next row.
        if (row.takes) World().SetMasterClient(*WorldRoom().GetPlayer(1));
        Run(0.1);
    }
}

// The default master of a public space sets its room's size to the
// configured one, in the Debug build mode only and only to a size a room can
// have.
TEST_F(PellmoorNetworkTest, TheDefaultMasterSizesThePublicSpaceInDebugOnly) {
    struct Row {
        const char* name;
        Mode mode;
        int size;
        int maxPlayersAfter;
    };
    const std::vector<Row> rows = {
        {"Debug", Mode::Debug, 50, 50},
        {"Release", Mode::Release, 50, 200},
        {"a size beyond one byte", Mode::Debug, 300, 200},
        {"a negative size", Mode::Debug, -1, 200},
    };
    SignIn(42);
    RemoteConfigs::Instance().publicSpaceMasterId = 42;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->Clear();
        build->debugMode = row.mode;
        RemoteConfigs::Instance().publicSpaceSize = row.size;
        // The spawn marks the player ready; the size follows.
        ASSERT_TRUE(EnterHandedOver(std::string("court ") + row.name, "us", scenes::kVolleyball));
        ASSERT_TRUE(Pellmoor_Network::initialized());
        EXPECT_EQ(WorldRoom().MaxPlayers(), row.maxPlayersAfter);
        EXPECT_EQ(log->Has(LogLevel::Info, "Changing Max Players in Room from 200 to 50"), row.maxPlayersAfter == 50);
        Pellmoor_Network::initialized() = false;
    }
}

// A drop goes back to the room joined, in that room's region, also when the
// room was handed over in a region other than the best.
TEST_F(PellmoorNetworkTest, ARejoinAfterADropGoesToTheRoomsOwnRegion) {
    localservices::ScriptedPeer& friendInEu = Peer("7", "eu");
    friendInEu.JoinByName("friends");
    SignIn(42);
    ASSERT_TRUE(EnterHandedOver("friends", "eu"));
    Pellmoor_Network& room = *Pellmoor_Network::Instance();
    EXPECT_EQ(room.previousRoomRegion, "eu");

    service->Drop(World(), realtime::DisconnectCause::ServerDisconnect);
    Run(0.1);
    EXPECT_FALSE(World().InRoom());
    EXPECT_TRUE(log->Has(LogLevel::Info, "Photon disconnected: ServerDisconnect"));
    EXPECT_TRUE(room._reconnecting);
    Run(1.5);

    ASSERT_TRUE(World().InRoom());
    EXPECT_EQ(World().CloudRegion(), "eu/*");
    EXPECT_EQ(WorldRoom().Name(), "friends");
    EXPECT_EQ(WorldRoom().PlayerCount(), 2);
    EXPECT_FALSE(room._reconnecting);
}

// A join the service refuses leaves the client on the master server; the
// next attempt joins from there instead of being refused as a second connect.
TEST_F(PellmoorNetworkTest, AnAttemptAfterARefusedJoinJoinsFromTheMasterServer) {
    Peer("7").JoinByName("plaza");
    SignIn(42);
    HandOver(TizmoRoomType::Dating, "us", "plaza");
    Visit(scenes::kPellmoor);
    World().SetPumpHeld(true);
    Run(1.1);
    service->FailNextJoin(World(), ErrorCode::kRoomClosed);
    World().SetPumpHeld(false);
    Run(9);
    EXPECT_FALSE(World().InRoom());
    EXPECT_EQ(World().State(), realtime::ClientState::ConnectedToMaster);

    Run(1);
    ASSERT_TRUE(World().InRoom());
    EXPECT_EQ(WorldRoom().Name(), "plaza");
    EXPECT_TRUE(log->Has("Attempting reconnect (attempt 1)"));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// After a silent cut the client gives up on its link while the service still
// holds the old player: the first rejoin is refused as a second player of
// the user, and the next attempt, after the service let go, gets back in.
TEST_F(PellmoorNetworkTest, ARejoinAfterASilentCutGetsBackInOnceTheServiceLetsGo) {
    localservices::ScriptedPeer& other = Peer("7", "eu");
    other.JoinByName("friends");
    SignIn(42);
    ASSERT_TRUE(EnterHandedOver("friends", "eu"));

    service->Cut(World());
    // The client's time-out (10 s), then the first attempt a second later.
    Run(11.5);
    EXPECT_TRUE(log->Has(LogLevel::Info, "Photon disconnected: ClientTimeout"));
    EXPECT_TRUE(
        log->Has(LogLevel::Info, "Failed to join room. Error Code: 32746 Error Message: User already in the room"));
    EXPECT_FALSE(World().InRoom());

    // The service let go at 20 s; the attempt at 21 s joins.
    Run(10);
    ASSERT_TRUE(World().InRoom());
    EXPECT_EQ(World().CloudRegion(), "eu/*");
    EXPECT_EQ(WorldRoom().Name(), "friends");
    EXPECT_EQ(WorldRoom().PlayerCount(), 2);
}

}  // namespace
