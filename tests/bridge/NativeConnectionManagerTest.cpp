/*
 * Drives the bridge that takes messages from the host application and hands them to the world's
 * managers. Tests send a message by name or call the bridge directly, run some steps, and then
 * check the managers, the active scene, the log and the calls recorded towards the host. Many
 * cases concern messages that come before their receiver exists: the bridge or the player manager
 * keeps the latest one and delivers it in a later step, so steps must run between creating a
 * receiver and checking it. Logging out replaces the managers, so they have to be looked up again
 * afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BuildManager.h"
#include "app/Messenger.h"
#include "app/NetworkManager.h"
#include "app/PauseManager.h"
#include "app/PlayerManager.h"
#include "app/SceneLoadManager.h"
#include "app/SessionUserManager.h"
#include "app/TokenManager.h"
#include "bridge/HostReceivers.h"
#include "bridge/NativeConnectionManager.h"
#include "lands/HangoutUsersHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/host/Host.h"
#include "platform/host/HostMessages.h"
#include "presence/FriendsManager.h"
#include "presence/PublicSpacesManager.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "support/HostedWorldTest.h"
#include "support/StandInRecorders.h"
#include "support/TestAccess.h"
#include "ui/HomeIslandGUIManager.h"

namespace {

using VoiceChatMode = PlayerManager::VoiceChatMode;
using ::testing::ElementsAre;

// A login with an empty party id. The user id 42 is what the start-up test looks for after the
// login.
constexpr const char* kSessionUser = R"({"partyId":"","user":{"id":42,"name":"Ann","age":"30"}})";

// The start scene with its bridge against the local services, a recording
// host, and the managers the handlers hand over to, as the start scene made
// them.
class NativeConnectionManagerTest : public testsupport::HostedWorldTest {
protected:
    // If a manager is missing, the fatal assertion ends the set-up and the test body is not run,
    // so the tests can use these pointers unchecked.
    void SetUp() override {
        HostedWorldTest::SetUp();
        player = PlayerManager::Instance();
        session = SessionUserManager::Instance();
        network = NetworkManager::Instance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(session, nullptr);
        ASSERT_NE(network, nullptr);
        RunFixedSteps(1);
    }

    // Looks the instance up on each call instead of keeping it, because a logout destroys the
    // bridge and makes another. It must exist when this is called.
    static NativeConnectionManager& Bridge() { return *NativeConnectionManager::Instance(); }

    // Taken once in SetUp(); a test that destroys one of these managers has to fetch it again.
    PlayerManager* player = nullptr;
    SessionUserManager* session = nullptr;
    NetworkManager* network = nullptr;
};

// The parameter is true when the initialise message comes before the login.
class StartUpContractTest : public NativeConnectionManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartUpContractTest, ReachesTheHomeIslandInEitherOrder) {
    const bool initialiseFirst = GetParam();
    ASSERT_FALSE(HostCalls().empty());
    // The bridge has announced itself before any message is sent, so the host knows it can begin.
    EXPECT_EQ(HostCalls().front(), "lumoInitialized");

    const std::string initialise = R"({"debugMode":"beta","versionNumber":"3.1"})";
    if (initialiseFirst) Send("nativeInitialize", initialise);
    Send("loginToHome", kSessionUser);
    if (!initialiseFirst) Send("nativeInitialize", initialise);
    // The checks wait until both messages are handled and the scene change is over; the end state
    // must be the same for both orders.
    RunForSettled(3);

    EXPECT_TRUE(BuildManager::Instance()->nativeInitializeCalled);
    EXPECT_EQ(BuildManager::Instance()->debugMode, BuildManager::DebugMode::Beta);
    EXPECT_EQ(BuildManager::Instance()->versionNumber, "3.1");
    EXPECT_EQ(SessionUserManager::Instance()->GetUserId(), 42);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "HomeIsland");
    EXPECT_THAT(HostCalls(), ::testing::Contains("nextScene"));
}

std::string OrderName(const ::testing::TestParamInfo<bool>& order) {
    return order.param ? "InitialiseFirst" : "LoginFirst";
}

INSTANTIATE_TEST_SUITE_P(Orders, StartUpContractTest, ::testing::Bool(), OrderName);

TEST_F(NativeConnectionManagerTest, TheModeTableIsExactAndCaseSensitive) {
    struct Case {
        const char* mode;
        BuildManager::DebugMode want;
    };
    // The calls follow one another on the same manager, so each must replace the previous mode.
    // The capitalised name and the empty one are unknown and end in Release; neither keeps the
    // mode set before it.
    for (const Case& c :
         {Case{"debug", BuildManager::DebugMode::Debug}, Case{"Debug", BuildManager::DebugMode::Release},
          Case{"beta", BuildManager::DebugMode::Beta}, Case{"debugconsole", BuildManager::DebugMode::DebugConsoleOnly},
          Case{"", BuildManager::DebugMode::Release}}) {
        Bridge().nativeInitialize(std::string(R"({"debugMode":")") + c.mode + R"(","versionNumber":"1"})");
        EXPECT_EQ(BuildManager::Instance()->debugMode, c.want) << c.mode;
    }
    // Logging is switched for the whole process, so it is turned on again whatever the last mode
    // left behind.
    engine::Log::SetEnabled(true);
}

TEST_F(NativeConnectionManagerTest, AnUnreadableInitialiseChangesNothing) {
    Bridge().nativeInitialize("not json");
    EXPECT_FALSE(BuildManager::Instance()->nativeInitializeCalled);
    // The old version number is still there, so the text is parsed before any field is written.
    EXPECT_EQ(BuildManager::Instance()->versionNumber, "1.2.3");
}

// An empty party id means solo, the word sandbox its own mode, and two numbers with a colon, such
// as 4:9, a pair. Only the pair leaves its id in the session. Any other text, here abc, is refused
// with an error and no scene is queued.
TEST_F(NativeConnectionManagerTest, TheSpaceRouterDerivesTheVoiceModeFromThePartyId) {
    struct Case {
        std::string partyId;
        VoiceChatMode mode;
        std::optional<std::string> sessionParty;
        bool entered;
    };
    const std::vector<Case> cases = {
        {"", VoiceChatMode::Solo, std::nullopt, true},
        {"sandbox", VoiceChatMode::Sandbox, std::nullopt, true},
        {"4:9", VoiceChatMode::Pair, "4:9", true},
        {"abc", VoiceChatMode::Private, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partyId);
        // Both values are set to something the first three cases must change. The old party id
        // must go in the refused case too.
        player->voiceChatMode = VoiceChatMode::Private;
        session->sessionUser->partyId = "old";
        log->Clear();

        Send("enterEventSpace", R"({"sceneName":"~soccer","partyId":")" + c.partyId + R"("})");

        EXPECT_EQ(player->voiceChatMode, c.mode);
        EXPECT_EQ(session->sessionUser->partyId, c.sessionParty);
        EXPECT_EQ(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(*SceneLoadManager::Instance()) ==
                      std::string(scenes::kSoccer.contentId),
                  c.entered);
        if (!c.entered) {
            EXPECT_TRUE(log->Has(engine::LogLevel::Error, "Invalid partyId: abc"));
        }
        // Clears the queued scene. Otherwise the soccer scene of one case would still be waiting
        // in the next, and the refused party id would look as if it had been let in.
        SceneLoadManager::Instance()->GoToPhotonRoom("", std::nullopt);
        RunFixedSteps(3);
    }
}

TEST_F(NativeConnectionManagerTest, PublicNamesAreRoutedByTheirForm) {
    // The last region is eu while both expected rooms lie in us, so a region taken from this
    // manager by mistake would show.
    auto& watcher = engine::GameObject::Create("Watcher").AddComponent<PublicSpacesManager>();
    watcher.lastRegion = "eu";
    session->sessionUser->user.age = "30";
    struct Case {
        std::string room;
        std::string roomId;  // the reported room
    };
    const std::vector<Case> cases = {
        {"testSpace", "us:~PUBLIC~testSpace"},
        {"GLOBAL_SPACE", "us:globalSpace_fallback1"},
        {"~volleyball", ""},  // "~PUBLIC~~volleyball" is no event scene
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        log->Clear();
        Bridge().joinPublicSpace(c.room, "Plaza");
        // An empty expectation means the room is not compared. The land's name and tile are still
        // checked, because they are set even when the name leads to no event scene.
        if (!c.roomId.empty()) {
            EXPECT_EQ(network->nextRegionToJoin + ":" + network->nextRoomToJoin, c.roomId);
        }
        EXPECT_EQ(network->landName, "Plaza");
        EXPECT_EQ(network->tileImageName, "k tile@3x");
    }
}

TEST_F(NativeConnectionManagerTest, JoiningALandNamesItsRoomAndCopiesIt) {
    auto& watcher = engine::GameObject::Create("Watcher").AddComponent<PublicSpacesManager>();
    watcher.lastRegion = "eu";
    NftExploreLandsDto land;
    land.id = "land'7";
    land.name = "Ann's";
    land.landOwnerId = 99;
    land.sceneSubType = SceneSubType::VEGAS;

    // The bridge is reached through the broadcast here, which shows that it listens for it; the
    // second half of the test calls it directly.
    Messenger::Broadcast<NftExploreLandsDto>("CONNECT_NFT_LAND", land);

    EXPECT_TRUE(log->Has("Setting land owner photon room id for  land'7 and scene type VEGAS"));
    // The room name joins the land's id, its name and its owner with tildes, and apostrophes are
    // taken out: land'7, Ann's and 99 become land7, Anns and 99. The log line above keeps the id
    // as it was given.
    EXPECT_EQ(network->nextRoomToJoin, "~NFT~land7~Anns~99");
    EXPECT_EQ(network->landOwnerId, "99");
    EXPECT_EQ(network->sceneSubType, "VEGAS");
    EXPECT_EQ(player->voiceChatMode, VoiceChatMode::Solo);
    EXPECT_EQ(testsupport::SceneLoadManagerAccess::waitingToLoadThisScene(*SceneLoadManager::Instance()),
              std::string(scenes::kVegasLand.contentId));

    // The default land takes a branch of its own, recognised by its id; the other fields stay as
    // they were, so the id alone decides.
    land.id = HangoutCreateManager::DEFAULT_LAND_ID;
    Bridge().joinNftLand(land);
    EXPECT_TRUE(log->Has(std::string("Setting photon room info for default land id of ") +
                         HangoutCreateManager::DEFAULT_LAND_ID + " and scene type VEGAS"));
}

TEST_F(NativeConnectionManagerTest, PauseAndUnpauseBeforeAPauseManagerReplayOnlyTheLast) {
    Send("setPause");
    Send("setUnpause");
    // The later message clears the flag of the earlier one. If both stayed set, the manager would
    // be paused and unpaused in turn as soon as it appeared.
    EXPECT_FALSE(Bridge()._setPauseBuffered);
    EXPECT_TRUE(Bridge()._setUnpauseBuffered);

    engine::GameObject::Create("Pause").AddComponent<PauseManager>();
    RunFixedSteps(2);

    EXPECT_TRUE(log->Has("NativeConnectionManager: Doing SetUnpause"));
    EXPECT_FALSE(log->Has("NativeConnectionManager: Doing SetPause"));
    EXPECT_FALSE(Bridge()._setUnpauseBuffered);
}

TEST_F(NativeConnectionManagerTest, DeepLinksWaitForAPlayerAndAnAvatar) {
    // The decoder is a local object registered as a listener, so it has to be removed before the
    // test ends; a later broadcast would otherwise call into an object that is gone.
    std::vector<std::string> decoded;
    struct Decoder {
        std::vector<std::string>* out;
        void Decode(std::string link) { out->push_back(std::move(link)); }
    } decoder{&decoded};
    Messenger::AddListener<std::string>("DECODE_LAND_DEEP_LINK", &decoder, &Decoder::Decode);
    // Without a player the links have to wait. The step lets the destruction finish before the
    // first link is sent.
    engine::Destroy(&player->gameObject());
    RunFixedSteps(1);

    // There is room for one waiting link, so the second replaces the first and is the only one
    // decoded.
    Send("setDeepLink", "tizmo://land/1");
    Send("setDeepLink", "tizmo://land/2");
    // The avatar is stored before the player returns, because a link that finds a player but no
    // avatar is dropped, as the last part shows.
    engine::Preferences::SetString("AvatarConfig", "{\"skin\":1}");
    // The start scene's template makes the next one, as after a logout.
    engine::Instantiate(engine::Templates::Find("PlayerManager"));
    // The old pointer refers to the destroyed manager and must be replaced before it is used
    // again.
    player = PlayerManager::Instance();
    RunFixedSteps(2);
    EXPECT_THAT(decoded, ElementsAre("tizmo://land/2"));

    // Without an avatar the link is dropped.
    engine::Preferences::DeleteKey("AvatarConfig");
    Send("setDeepLink", "tizmo://land/3");
    RunFixedSteps(2);
    EXPECT_THAT(decoded, ElementsAre("tizmo://land/2"));
    EXPECT_TRUE(Bridge()._pendingDeepLink.empty());
    Messenger::RemoveListener<std::string>("DECODE_LAND_DEEP_LINK", &decoder, &Decoder::Decode);
}

TEST_F(NativeConnectionManagerTest, ADeepLinkWithoutItsDecoderWaitsQuietly) {
    // Player and avatar are both there and just the listener is missing. The link must then stay
    // pending over several steps, without an exception from a broadcast that nobody hears.
    engine::Preferences::SetString("AvatarConfig", "{\"skin\":1}");
    Send("setDeepLink", "tizmo://land/5");
    RunFixedSteps(5);

    EXPECT_EQ(Bridge()._pendingDeepLink, "tizmo://land/5");
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), 0);
}

TEST_F(NativeConnectionManagerTest, VoiceSpaceQueriesWhileOfflineCollapseIntoOneAnswer) {
    auto& friends = engine::GameObject::Create("Friends").AddComponent<testsupport::FriendsRecorder>();
    Send("queryJubbSpaces");
    Send("queryJubbSpaces");
    Send("queryJubbSpaces");
    // The manager exists but is not connected, so its presence alone must not release the queries.
    EXPECT_TRUE(friends.calls.empty());

    // Once connected, the three queries lead to one update, and the further steps must not repeat
    // it.
    friends.myConnectionState = FriendsManager::MyConnectionState::Connected;
    RunFixedSteps(3);

    EXPECT_THAT(friends.calls, ElementsAre("DoUpdateJubbSpaces()"));
}

TEST_F(NativeConnectionManagerTest, ThePhotoLabelWaitsForTheGuiManagerAndItsHud) {
    Send("showPhotoNameLabel", "true");
    EXPECT_TRUE(PlayerManager::Instance()->_bufferedShowPhotoNameLabel);
    // The text true counts as false here. The label is still buffered, because a request to hide
    // it has to be delivered as well.
    EXPECT_FALSE(PlayerManager::Instance()->_bufferedShowPhotoNameLabelValue);  // only "1" shows it
    Send("showPhotoNameLabel", "1");

    // The request goes through two stages: with the manager but no HUD it must stay buffered, and
    // it is delivered once the HUD is attached. The single recorded call carries the later of the
    // two values.
    auto& gui = engine::GameObject::Create("Gui").AddComponent<HomeIslandGUIManager>();
    RunFixedSteps(2);
    EXPECT_TRUE(PlayerManager::Instance()->_bufferedShowPhotoNameLabel);  // no HUD yet

    engine::GameObject& hudObject = engine::GameObject::Create("Hud");
    auto& hud = hudObject.AddComponent<testsupport::HudRecorder>();
    gui.hudHomeIsland = &hudObject;
    RunFixedSteps(2);

    EXPECT_FALSE(PlayerManager::Instance()->_bufferedShowPhotoNameLabel);
    EXPECT_THAT(hud.calls, ElementsAre("SetProfilePic(true)"));
    EXPECT_TRUE(log->Has("NativeConnectionManager: Doing showPhotoNameLabel"));
}

TEST_F(NativeConnectionManagerTest, BadTextsAreLoggedAndChangeNothing) {
    auto& watcher = engine::GameObject::Create("Watcher").AddComponent<PublicSpacesManager>();
    // Known values are set first, so that a handler which clears its target before parsing would
    // be noticed.
    watcher.subscribedRooms = {"kept"};
    player->DailyMatchesCount = 4;

    Send("loginToHome", "");
    Send("setRemainingDailyMatches", "abc");
    Send("trackPublicSpaces", "{not an array");
    Send("updateUser", "");

    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "json_string initPlayer should not be null or empty."));
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "json_string for User should not be null or empty."));
    EXPECT_EQ(player->DailyMatchesCount, 4);
    EXPECT_THAT(watcher.subscribedRooms, ElementsAre("kept"));
    EXPECT_TRUE(log->Has(engine::LogLevel::Error,
                         "Couldn't parse json string array: {not an array.  Expected format: [\"room1\", "
                         "\"room2\", \"etc\"]"));

    // A readable array replaces the whole list, so the old room is gone and is not merged with the
    // new ones.
    Send("trackPublicSpaces", R"(["globalSpace","citySpace_LosAngeles"])");
    EXPECT_THAT(watcher.subscribedRooms, ElementsAre("globalSpace", "citySpace_LosAngeles"));
    Send("refreshFirebaseToken", "fb-secret");
    // The token must not appear in the log line of its own call.
    EXPECT_FALSE(log->Has("NativeConnectionManager.refreshFirebaseToken(\"fb-secret\")"));
}

TEST_F(NativeConnectionManagerTest, LogoutClearsAtOnceAndReturnsToTheStartFiveFramesLater) {
    for (const char* key : {"AvatarConfig", "PlayerInventory", "onboarding"}) engine::Preferences::SetString(key, "x");
    // Calls from the start-up are already recorded, so their number marks where those caused by
    // the logout begin.
    const std::size_t callsBefore = recording->calls().size();

    Send("logout");
    for (const char* key : {"AvatarConfig", "PlayerInventory", "onboarding"}) {
        EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
    }
    // The reference becomes empty when the old bridge is destroyed, which makes the moment
    // visible. After four frames it must still be alive; after seven it must be gone and another
    // in its place.
    engine::Ref<NativeConnectionManager> old(&Bridge());
    RunFrames(4);
    EXPECT_TRUE(old);
    RunFrames(3);

    EXPECT_FALSE(old);
    EXPECT_NE(NativeConnectionManager::Instance(), nullptr);
    // The build manager is a new one too: the host has to initialise it again after a logout.
    EXPECT_FALSE(BuildManager::Instance()->nativeInitializeCalled);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LoginScreen");
    std::vector<std::string> after;
    for (std::size_t i = callsBefore; i < recording->calls().size(); ++i) after.push_back(recording->calls()[i].method);
    // The fresh bridge speaks first, then the fresh token manager and the fresh
    // asset-service client ask for a token.
    EXPECT_THAT(after, ElementsAre("lumoInitialized", "requestFirebaseToken", "requestFirebaseToken"));
}

TEST_F(NativeConnectionManagerTest, TheDebugEntriesSendWhatTheHostWould) {
    world->build->debugMode = BuildManager::DebugMode::Debug;
    session->samplePlayerJson = kSessionUser;

    Bridge().LoginToHomeWithTestDataOverrideCreateAvatar(true);
    // The sample text does not mention creating an avatar, so the value can come only from the
    // argument.
    EXPECT_TRUE(session->sessionUser->createAvatar);
    EXPECT_FALSE(BuildManager::Instance()->nativeInitializeCalled);

    Bridge().TestRandomUsername();
    // The random name is made of digits alone, 16 to 31 of them, and is written to both name
    // fields of the user.
    const std::string& name = session->sessionUser->user.userName;
    EXPECT_GE(name.size(), 16u);
    EXPECT_LE(name.size(), 31u);
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(session->sessionUser->user.name, name);

    auto& friends = engine::GameObject::Create("Friends").AddComponent<FriendsManager>();
    auto pair = std::make_shared<MyPhotonChatUserStatusMessage>();
    pair->region = "eu";
    pair->roomName = "date";
    pair->roomType = TizmoRoomType::Dating;
    // Copied from the first message, so both friends are in region eu and differ in room name and
    // type. Choosing the wrong friend would log the room date instead of lounge.
    auto space = std::make_shared<MyPhotonChatUserStatusMessage>(*pair);
    space->roomName = "lounge";
    space->roomType = TizmoRoomType::JubbChat;
    friends.userStatuses["1"].lastMessage = pair;
    friends.userStatuses["2"].lastMessage = space;
    log->Clear();
    Bridge().TestJoinFriendJubbChat();
    EXPECT_TRUE(log->Has("joinJubbSpace(\"eu:lounge\") was called"));
}

}  // namespace
