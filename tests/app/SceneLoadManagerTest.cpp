/*
 * Drives the scene router from a loaded start scene and checks the two halves of its work. A
 * request records the next region, room name and room type, logs a status report and names a
 * waiting scene, all within the call, so most tests read the result without running a step. The
 * driver then works in fixed steps: it hands the waiting scene on, shows the load bar or the black
 * overlay, and starts the scene. Both halves share the singletons of the start scene, which the
 * fixture builds anew for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/BuildManager.h"
#include "app/ContentLoadingScreen.h"
#include "app/NetworkManager.h"
#include "app/PersistentObjectsManager.h"
#include "app/PlayerManager.h"
#include "app/SceneLoadManager.h"
#include "app/SessionUserManager.h"
#include "app/TransitionManager.h"
#include "bridge/NativeConnectionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "presence/FriendsManager.h"
#include "presence/PublicSpacesManager.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/LocalWorld.h"
#include "support/TestAccess.h"

namespace {

using VoiceChatMode = PlayerManager::VoiceChatMode;
using ::testing::ElementsAre;

std::string Id(const scenes::ContentScene& scene) {
    return std::string(scene.contentId);
}

// The start scene with the router and the managers it reads: the next-room
// state, the voice mode, the room layer, presence, the public-space watcher
// (last region "eu") and a session user of 17 in party "p1".
class SceneLoadManagerTest : public testsupport::EngineTest {
protected:
    // The start scene must be loaded before the Instance() calls, since their results are kept as
    // raw pointers for the whole test. The room layer, friends and watcher are added by hand, and
    // the closing step runs once with everything in place.
    void SetUp() override {
        EngineTest::SetUp();
        world = std::make_unique<testsupport::LocalWorld>();
        world->LoadStartScene();
        network = NetworkManager::Instance();
        player = PlayerManager::Instance();
        room = &engine::GameObject::Create("Room").AddComponent<Pellmoor_Network>();
        friends = &engine::GameObject::Create("Friends").AddComponent<FriendsManager>();
        watcher = &engine::GameObject::Create("PublicSpaces").AddComponent<PublicSpacesManager>();
        watcher->lastRegion = "eu";
        session = SessionUserManager::Instance();
        session->sessionUser->partyId = "p1";
        session->sessionUser->user.age = "17";
        RunFixedSteps(1);
    }

    // The world goes before the base fixture's own teardown, in the reverse order of SetUp.
    void TearDown() override {
        world.reset();
        EngineTest::TearDown();
    }

    static SceneLoadManager& Router() { return *SceneLoadManager::Instance(); }

    // Takes entries of any level in logging order and cuts the prefix off. The result reaches back
    // to the last log->Clear(), so a test that wants the reports of one call clears the log first.
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        const std::string prefix = "EnteringScene Status: ";
        for (const auto& [level, text] : log->entries()) {
            if (text.starts_with(prefix)) reports.push_back(text.substr(prefix.size()));
        }
        return reports;
    }

    // The party is fixed to the "p1" given in SetUp. Values go in unescaped, so a scene or room
    // name used here must need no JSON escaping; the apostrophe in "Ann's ~NFT~" needs none.
    static std::string Report(const std::string& scene, const std::string& party, const std::string& roomName) {
        return R"({"scene":")" + scene + R"(","partyMode":")" + party + R"(","roomName":")" + roomName +
               R"(","partyId":"p1"})";
    }

    // The fixture owns the world; the pointers below it merely observe objects living in the
    // engine and are good only while those objects exist.
    std::unique_ptr<testsupport::LocalWorld> world;
    NetworkManager* network = nullptr;
    PlayerManager* player = nullptr;
    Pellmoor_Network* room = nullptr;
    FriendsManager* friends = nullptr;
    PublicSpacesManager* watcher = nullptr;
    SessionUserManager* session = nullptr;
};

// A report joins region and room name with a colon, while the network manager keeps them apart.
// The split is at the first colon, so "us:a:b" gives region "us" and room "a:b". Public spaces
// take the watcher's "eu", but global, test and land rooms go to "us". For the global space,
// "plaza" becomes "plaza13+1" because the session user is 17.
TEST_F(SceneLoadManagerTest, EachNavigationRecordsItsStateAndReportsTheScene) {
    struct Case {
        const char* name;
        std::function<void(SceneLoadManager&)> go;
        std::string scene;
        std::string report;
        TizmoRoomType nextRoomType;
        std::string region;
        std::string roomName;
    };
    const std::vector<Case> cases = {
        {"home island", [](SceneLoadManager& r) { r.GoToHomeIsland(); }, Id(scenes::kHomeIsland),
         Report("HOMEISLAND", "SOLO", ""), TizmoRoomType::None, "", ""},
        {"leaving a room", [](SceneLoadManager& r) { r.LeavePellmoor(); }, Id(scenes::kHomeIsland),
         Report("HOMEISLAND", "SOLO", ""), TizmoRoomType::None, "", ""},
        {"pair world", [](SceneLoadManager& r) { r.GoToPellmoor(); }, Id(scenes::kPellmoor),
         Report("PELLMOOR", "PARTY", ""), TizmoRoomType::Dating, "", ""},
        {"voice space", [](SceneLoadManager& r) { r.StartNewJubbChat("~thornwick"); }, Id(scenes::kThornwick),
         Report("JUBB", "PARTY", ""), TizmoRoomType::JubbChat, "", ""},
        {"event space", [](SceneLoadManager& r) { r.GoToEventSpace("~soccer"); }, Id(scenes::kSoccer),
         Report("JUBB", "PARTY", ""), TizmoRoomType::Dating, "", ""},
        {"public space", [](SceneLoadManager& r) { r.GoToPublicSpace("~volleyball"); }, Id(scenes::kVolleyball),
         Report("JUBB", "PARTY", "eu:~volleyball"), TizmoRoomType::Dating, "eu", "~volleyball"},
        {"global space", [](SceneLoadManager& r) { r.GoToGlobalSpace("plaza"); }, Id(scenes::kPellmoor),
         Report("PELLMOOR", "PARTY", "us:plaza13+1"), TizmoRoomType::Dating, "us", "plaza13+1"},
        {"test space", [](SceneLoadManager& r) { r.GoToTestSpace(); }, Id(scenes::kPellmoor),
         Report("PELLMOOR", "PARTY", "us:~PUBLIC~testSpace"), TizmoRoomType::Dating, "us", "~PUBLIC~testSpace"},
        {"four-tile land", [](SceneLoadManager& r) { r.GoToNftLand("Ann's ~NFT~", SceneSubType::FOUR_TILE); },
         Id(scenes::kNftLand), Report("JUBB", "PARTY", "us:Ann's ~NFT~"), TizmoRoomType::Dating, "us", "Ann's ~NFT~"},
        {"land with a colon", [](SceneLoadManager& r) { r.GoToNftLand("a:b", SceneSubType::TOLVANE); },
         Id(scenes::kTolvaneLand), Report("JUBB", "PARTY", "us:a:b"), TizmoRoomType::Dating, "us", "a:b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        // The rows share one router and its managers, so what a request writes is put back first;
        // going home, for one, leaves voice on Solo.
        player->voiceChatMode = VoiceChatMode::Pair;
        network->SetNextRoomType(TizmoRoomType::None);
        network->nextRegionToJoin.clear();
        // A stale name is planted on purpose: rows with a region must overwrite it, and rows
        // without one must still report an empty room name.
        network->nextRoomToJoin = "left over";

        c.go(Router());

        EXPECT_THAT(Reports(), ElementsAre(c.report));
        EXPECT_EQ(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(Router()), c.scene);
        EXPECT_EQ(network->nextRoomType(), c.nextRoomType);
        // Rows without a region make no claim about the stored region and room name, so these are
        // compared only when a region is given.
        if (!c.region.empty()) {
            EXPECT_EQ(network->nextRegionToJoin, c.region);
            EXPECT_EQ(network->nextRoomToJoin, c.roomName);
        }
    }
}

// Shows that a land scene added to the catalogue is reachable by its sub-type with no change to
// the router.
TEST_F(SceneLoadManagerTest, ANewLandSceneIsOneCatalogueRow) {
    std::vector<scenes::ContentScene> rows(scenes::kContentScenes.begin(), scenes::kContentScenes.end());
    rows.push_back(scenes::Land("two-tile-land", "Two Tile Land", "NftLand Two Tile", SceneSubType::TWO_TILE));
    Router().SetScenes(rows);

    for (const scenes::ContentScene& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        // routerPath is a pointer to the router's member that holds this scene's id. It is null
        // for rows without such a member, and following it then would be undefined.
        if (row.routerPath != nullptr) {
            EXPECT_EQ(Router().*row.routerPath, row.contentId);
        }
        // Rows that are not lands have no sub-type to ask for, and dereferencing the empty
        // optional would be undefined.
        if (!row.landSubType) continue;
        Router().GoToNftLand("Ann's ~NFT~", *row.landSubType);
        EXPECT_EQ(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(Router()), row.contentId);
    }
    // A sub-type without a row of its own enters the NFT land.
    Router().GoToNftLand("Ann's ~NFT~", SceneSubType::THREE_TILE);
    EXPECT_EQ(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(Router()), Id(scenes::kNftLand));
    // Taking the rows again replaces the identified scenes rather than adding.
    Router().SetScenes(rows);
    EXPECT_EQ(Router().jubbChatScenes.size(), 2u);
    EXPECT_EQ(Router().eventScenes.size(), 3u);
}

// No step is run between the request and the checks, so voice, the live room layer's type and the
// buffered label request must all be set within the call.
TEST_F(SceneLoadManagerTest, TheHomeIslandTurnsVoiceSoloAndAsksForThePhotoLabel) {
    player->voiceChatMode = VoiceChatMode::Pair;
    room->roomType = TizmoRoomType::Dating;

    Router().GoToHomeIsland();

    EXPECT_EQ(player->voiceChatMode, VoiceChatMode::Solo);
    EXPECT_EQ(room->roomType, TizmoRoomType::None);
    EXPECT_TRUE(player->_bufferedShowPhotoNameLabel);
    EXPECT_TRUE(player->_bufferedShowPhotoNameLabelValue);
}

// At 17 the infix "13+" goes between the room name and the closing 1; at 18 it is already gone. An
// age that is not a number throws instead of falling back to either name.
TEST_F(SceneLoadManagerTest, TheGlobalRoomCarriesTheAgeInfixBelow18Only) {
    EXPECT_EQ(Router().GetFullGlobalRoomName(), "us:globalSpace_fallback13+1");
    session->sessionUser->user.age = "18";
    EXPECT_EQ(Router().GetFullGlobalRoomName(), "us:globalSpace_fallback1");
    session->sessionUser->user.age = "eighteen";
    EXPECT_THROW(Router().GetFullGlobalRoomName(), std::invalid_argument);
}

// A refused request leaves no report, waiting scene or next room type. One trace is allowed: for
// the friend's room without a scene, the region "eu" is already written when the missing scene is
// noticed. The unknown event expects the same message as an empty room id.
TEST_F(SceneLoadManagerTest, RefusedRoomsChangeNothingButALog) {
    auto noScene = std::make_shared<MyPhotonChatUserStatusMessage>();
    noScene->region = "eu";
    noScene->roomName = "quiet";
    friends->lastChatMessageFromRoomId["eu:quiet"] = noScene;
    struct Case {
        const char* name;
        std::function<void(SceneLoadManager&)> go;
        std::string error;
        std::string region;  // what is left written
    };
    const std::vector<Case> cases = {
        {"empty id", [](SceneLoadManager& r) { r.GoToPhotonRoom("", Id(scenes::kPellmoor)); },
         "photon_room_full_id is empty", ""},
        {"no region", [](SceneLoadManager& r) { r.GoToPhotonRoom("plaza", Id(scenes::kPellmoor)); },
         "Bad full room ID: plaza", ""},
        {"unknown friend's room", [](SceneLoadManager& r) { r.GoToPhotonRoom("eu:gone", std::nullopt); }, "", ""},
        {"friend's room without a scene", [](SceneLoadManager& r) { r.GoToPhotonRoom("eu:quiet", std::nullopt); },
         "No scene name for room eu:quiet", "eu"},
        {"unknown event", [](SceneLoadManager& r) { r.GoToEventSpace("~none"); }, "photon_room_full_id is empty", ""},
        {"unknown public space", [](SceneLoadManager& r) { r.GoToPublicSpace("~none"); },
         "Error while trying to go to public space ~none", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        network->nextRegionToJoin.clear();
        network->SetNextRoomType(TizmoRoomType::None);

        c.go(Router());

        // An empty error column means the row makes no claim about the log, not that the log must
        // be silent.
        if (!c.error.empty()) {
            EXPECT_TRUE(log->Has(engine::LogLevel::Error, c.error));
        }
        EXPECT_TRUE(Reports().empty());
        // The waiting scene is not cleared between rows, so it must have stayed empty through all
        // the requests so far.
        EXPECT_TRUE(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(Router()).empty());
        EXPECT_EQ(network->nextRoomType(), TizmoRoomType::None);
        EXPECT_EQ(network->nextRegionToJoin, c.region);
    }
}

TEST_F(SceneLoadManagerTest, AFriendsRoomIsEnteredInItsRecordsSceneAndType) {
    auto record = std::make_shared<MyPhotonChatUserStatusMessage>();
    record->region = "asia";
    record->roomName = "lounge";
    record->roomType = TizmoRoomType::JubbChat;
    record->scenePath = Id(scenes::kZendria);
    // Records are found under the full room id, region and name joined by a colon, which is the
    // same string the request passes in. With nullopt for the scene, scene and room type both have
    // to come from the record.
    friends->lastChatMessageFromRoomId["asia:lounge"] = record;

    Router().GoToPhotonRoom("asia:lounge", std::nullopt);

    EXPECT_EQ(network->nextRegionToJoin, "asia");
    EXPECT_EQ(network->nextRoomToJoin, "lounge");
    EXPECT_EQ(network->nextRoomType(), TizmoRoomType::JubbChat);
    EXPECT_EQ(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(Router()), Id(scenes::kZendria));
}

// Global, test and land rooms go to "us", yet they are refused when the watcher has no region at
// all. The land request has no message check of its own; the empty report list covers it.
TEST_F(SceneLoadManagerTest, WithoutTheWatchersRegionTheSpacesAreRefused) {
    watcher->lastRegion.reset();

    Router().GoToGlobalSpace("plaza");
    Router().GoToTestSpace();
    Router().GoToNftLand("x", SceneSubType::NFT);

    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "Error while trying to go to public space ~PUBLIC~GLOBAL_SPACE"));
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "Error while trying to go to public space ~PUBLIC~testSpace"));
    EXPECT_TRUE(Reports().empty());
}

// The second "~soccer" entry must win over the one already in the table. For voice spaces, an
// empty id and an unknown one both lead to a random entry instead of a refusal.
TEST_F(SceneLoadManagerTest, TableLookUpsTakeTheLastMatchOrAnyEntry) {
    Router().eventScenes.push_back({"~soccer", Id(scenes::kIceSkating)});
    Router().GoToEventSpace("~soccer");
    EXPECT_EQ(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(Router()), Id(scenes::kIceSkating));

    std::set<std::string> picked;
    // The fixed seed makes the picks repeatable, and 200 draws, half with an empty id and half
    // with an unknown one, give both entries ample chance to appear.
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        Router().StartNewJubbChat(i % 2 == 0 ? "" : "~nowhere");
        picked.insert(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(Router()));
    }
    EXPECT_EQ(picked, (std::set<std::string>{Id(scenes::kZendria), Id(scenes::kThornwick)}));
}

TEST_F(SceneLoadManagerTest, TheDriverHandsOverAFrameLateAndStartsOnceTheOverlayIsOpaque) {
    world->build->nativeInitializeCalled = true;
    RunFixedStepsSettled(8);  // the configuration, and the start scene's own home-island request
    TransitionManager& transitions = *TransitionManager::Instance();
    world->store.Hang(Id(scenes::kPellmoor), std::chrono::milliseconds(150));

    // Both calls report at once, which gives the two reports, but there is a single waiting slot
    // and the later request takes it over.
    Router().GoToPellmoor();
    Router().GoToHomeIsland();  // a second request replaces the first
    EXPECT_EQ(Reports().size(), 2u);
    // After one step the scene is still waiting and nothing has been handed on; the second step
    // moves it to nextSceneToLoad.
    RunFixedSteps(1);
    EXPECT_EQ(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(Router()), Id(scenes::kHomeIsland));
    EXPECT_TRUE(testsupport::SceneLoadManagerAccess::nextSceneToLoad(Router()).empty());
    RunFixedSteps(1);
    EXPECT_EQ(testsupport::SceneLoadManagerAccess::nextSceneToLoad(Router()), Id(scenes::kHomeIsland));

    // Already downloaded: the overlay fades in, and only once it is opaque
    // is the scene started.
    bool startedBeforeOpaque = false;
    // The limit of 300 steps turns a scene that does not start into a failed check below instead
    // of an endless loop.
    for (int step = 0; step < 300 && !testsupport::SceneLoadManagerAccess::startingScene(Router()); ++step) {
        // Progress is read before the step because the step may both start the scene and change
        // the overlay. A start counts as too early if the overlay was below 1.0 when that step
        // began.
        const float before = transitions.GetBlackOverlayProgress();
        RunFixedStepsSettled(1);
        if (testsupport::SceneLoadManagerAccess::startingScene(Router()) && before < 1.0f) startedBeforeOpaque = true;
    }
    EXPECT_TRUE(testsupport::SceneLoadManagerAccess::startingScene(Router()));
    EXPECT_FALSE(startedBeforeOpaque);

    RunFixedStepsSettled(10);
    EXPECT_TRUE(testsupport::SceneLoadManagerAccess::nextSceneToLoad(Router()).empty());
    EXPECT_FALSE(testsupport::SceneLoadManagerAccess::startingScene(Router()));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "HomeIsland");
}

TEST_F(SceneLoadManagerTest, InTheStartSceneTheDownloadShowsTheLoadBarAlone) {
    world->build->nativeInitializeCalled = true;
    RunFixedStepsSettled(8);
    // The delayed download keeps the load unfinished while the steps below look at the bar and
    // overlay.
    world->store.Hang(Id(scenes::kPellmoor), std::chrono::milliseconds(200));
    TransitionManager& transitions = *TransitionManager::Instance();

    Router().GoToPellmoor();
    RunFixedSteps(3);
    // Without a running load the loop below would check the wrong state, so the test stops here.
    // Two of the three steps go to handing the request over.
    ASSERT_TRUE(ContentLoadingScreen::Instance()->IsLoadingScene(Id(scenes::kPellmoor)));
    for (int step = 0; step < 5; ++step) {
        RunFixedSteps(1);
        EXPECT_TRUE(transitions.loadBarContainer->activeSelf());
        EXPECT_EQ(transitions.GetBlackOverlayProgress(), 0.0f);
    }
}

TEST_F(SceneLoadManagerTest, GoingToTheLoginScreenDestroysThePersistentObjects) {
    // Testing a raw pointer cannot show that its object is gone, whereas this reference turns
    // false once the player manager is destroyed. After the steps below, the fixture's player
    // pointer must not be followed.
    engine::Ref<PlayerManager> kept(player);

    Router().GoToLoginScreen();
    RunFixedSteps(2);

    EXPECT_FALSE(kept);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), scenes::kLoginScreen);
    EXPECT_NE(SceneLoadManager::Instance(), nullptr);  // made again by the start scene
}

}  // namespace
