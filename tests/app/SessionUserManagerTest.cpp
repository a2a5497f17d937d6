/*
 * Exercises the holder of the logged-in user. JSON text enters through InitPlayer or UpdateUser
 * and replaces the session record at once, while presence, the own player and the asset client are
 * brought up to date in later frames, when they exist. Ready flags on the session mark follow-ups
 * that are still waiting. The build mode decides whether test users are let in, and refused text
 * and unreadable text have different outcomes: the first leaves a blank user, the second keeps the
 * previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BuildManager.h"
#include "app/PlayerJsonClass.h"
#include "app/SessionUserManager.h"
#include "avatar/AssetApi.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "player/Player_Controller_Mobile.h"
#include "presence/FriendsManager.h"
#include "support/EngineFixture.h"
#include "support/TestAccess.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// Holds nested objects, an age given as text, and the keys unknownKey and extra, which must not
// stop the reading. The photo address is on the loopback interface, so fetching it stays on this
// machine.
const std::string kAnn =
    R"({"partyId":"42:43","friendsList":[7,8],"user":{"id":42,"name":"Ann","userName":"ann","age":"19",)"
    R"("address":{"city":"Oslo"},"games":[{"id":1,"name":"g","path":"p"}],"unknownKey":[1,{"a":2}]},)"
    R"("profilePhoto":"http://127.0.0.1:9/ann.png","isTestJson":false,"extra":true})";
// The id and the friend differ from Ann's, so a leftover of one user can't pass for the other.
const std::string kBob = R"({"partyId":"","friendsList":[9],"user":{"id":43,"name":"Bob"}})";
// The isTestJson mark is what gets this text refused outside Debug.
const std::string kTestUser = R"({"friendsList":[5],"user":{"id":77,"name":"Tess"},"isTestJson":true})";

class SessionUserManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"LoginScreen", "World"}) {
            // A scene may still be registered from an earlier test, so it is added only when
            // absent.
            if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::Register(name, [](engine::Scene&) {});
        }
        LoadScene("World");
        build = &GameObject::Create("Build").AddComponent<BuildManager>();
        // Release is the strictest starting point; tests that need a sample or test user change
        // the mode themselves.
        build->debugMode = BuildManager::DebugMode::Release;
        session = &GameObject::Create("Session").AddComponent<SessionUserManager>();
    }

    void LoadScene(const char* name) {
        engine::SceneManager::LoadScene(name);
        RunFrames(1);
    }

    BuildManager* build = nullptr;
    SessionUserManager* session = nullptr;
};

TEST_F(SessionUserManagerTest, StartsWithTheEmptyRecord) {
    ASSERT_TRUE(session->sessionUser);
    // An empty party id is present, which is not the same as an absent one: text without the key
    // leaves the optional without a value.
    EXPECT_EQ(session->sessionUser->partyId, std::optional<std::string>(""));
    EXPECT_EQ(session->GetUserId(), 0);
    EXPECT_FALSE(session->sessionProfilePicture.texture);
}

TEST_F(SessionUserManagerTest, TestTextIsRefusedOutsideDebugAndAcceptedInDebug) {
    struct Case {
        BuildManager::DebugMode mode;
        bool accepted;
    };
    const Case cases[] = {{BuildManager::DebugMode::Release, false},
                          {BuildManager::DebugMode::Beta, false},
                          {BuildManager::DebugMode::DebugConsoleOnly, false},
                          {BuildManager::DebugMode::Debug, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        build->debugMode = c.mode;
        auto& friends = GameObject::Create("Presence").AddComponent<FriendsManager>();
        // Ann logs in first on each turn, so that a refusal can be told apart from a session that
        // never had a user.
        session->InitPlayer(kAnn);
        RunFrames(1);
        // Ann's own login writes a "Resulting json" line too, which would spoil the count of zero
        // below.
        log->Clear();

        session->InitPlayer(kTestUser);
        RunFrames(1);

        if (c.accepted) {
            EXPECT_EQ(session->GetUserId(), 77);
            EXPECT_EQ(session->sessionUserJson, kTestUser);
            EXPECT_TRUE(log->Has(LogLevel::Info, "Resulting json: " + kTestUser));
            EXPECT_EQ(friends.connectedUserId, 77);
            EXPECT_EQ(friends.realFriends, std::vector<std::string>{"5"});
        } else {
            // A blank user, not the previous one, and presence left alone.
            ASSERT_TRUE(session->sessionUser);
            EXPECT_EQ(session->GetUserId(), 0);
            EXPECT_FALSE(session->sessionUser->user.name);
            EXPECT_EQ(session->sessionUser->partyId, std::optional<std::string>(""));
            EXPECT_EQ(session->sessionUserJson, std::optional<std::string>(""));
            EXPECT_FALSE(session->_friendsManagerUpdateReady);
            EXPECT_EQ(friends.connectedUserId, 42);
            EXPECT_EQ(log->CountOf("Resulting json: "), 0);
        }
        // The extra frame lets the removal take effect before the next turn creates its own
        // presence.
        engine::Destroy(&friends.gameObject());
        RunFrames(1);
    }
}

// Waiting updates don't queue up. Ann (42) is still pending when Bob (43) replaces her, so the
// presence that appears later is connected with 43 alone, and its friend 9 arrives as the text
// "9".
TEST_F(SessionUserManagerTest, TwoUpdatesBeforePresenceExistsConnectOnceWithTheSecondUser) {
    session->InitPlayer(kAnn);
    RunFrames(2);
    session->UpdateUser(kBob);
    RunFrames(2);

    auto& friends = GameObject::Create("Presence").AddComponent<FriendsManager>();
    RunFrames(1);
    EXPECT_EQ(friends.connectedUserId, 43);
    EXPECT_EQ(friends.realFriends, std::vector<std::string>{"9"});

    // Performed once: a presence made later hears nothing more.
    engine::Destroy(&friends.gameObject());
    RunFrames(1);
    auto& later = GameObject::Create("Presence again").AddComponent<FriendsManager>();
    RunFrames(2);
    EXPECT_EQ(later.connectedUserId, 0);
    EXPECT_TRUE(later.realFriends.empty());
}

TEST_F(SessionUserManagerTest, OwnPlayerFollowUpWaitsForTheOwnPlayer) {
    auto& assets = GameObject::Create("Assets").AddComponent<AssetApi>();
    session->InitPlayer(kAnn);
    RunFrames(3);
    EXPECT_TRUE(session->_playerControllerMobileUpdateReady);
    // The asset client has existed from the start, yet it gets no id while the own player is
    // missing: both belong to the same follow-up.
    EXPECT_FALSE(testsupport::AssetApiAccess::userIdHasSet(assets));

    auto& player = GameObject::Create("Player").AddComponent<Player_Controller_Mobile>();
    // Registers the new player as this device's own, which is what the waiting follow-up needs.
    Player_Controller_Mobile::mine() = engine::Ref<Player_Controller_Mobile>(&player);
    RunFrames(1);

    EXPECT_FALSE(session->_playerControllerMobileUpdateReady);
    EXPECT_EQ(assets.userId(), 42);
    EXPECT_EQ(player.thisPlayer.user.id, 42);
    EXPECT_EQ(player.thisPlayer.user.userName, "ann");
}

TEST_F(SessionUserManagerTest, UserIdZeroRefreshesThePlayerButLeavesTheAssetClientAlone) {
    auto& assets = GameObject::Create("Assets").AddComponent<AssetApi>();
    auto& player = GameObject::Create("Player").AddComponent<Player_Controller_Mobile>();
    Player_Controller_Mobile::mine() = engine::Ref<Player_Controller_Mobile>(&player);

    // The text has no id, so the user id reads as 0. That value must not be handed to the asset
    // client as if it were a real user, but the name still has to reach the player.
    session->UpdateUser(R"({"partyId":"x","user":{"name":"Nobody"}})");
    RunFrames(1);

    EXPECT_FALSE(testsupport::AssetApiAccess::userIdHasSet(assets));
    EXPECT_EQ(player.thisPlayer.user.name, std::optional<std::string>("Nobody"));
}

TEST_F(SessionUserManagerTest, UnreadableTextKeepsThePreviousUserAndText) {
    session->InitPlayer(kAnn);
    RunFrames(1);
    // In order: nothing at all, no JSON, a word where the id should be a number, an object where a
    // list is expected, an object that is never closed, and a list at the top level. Each must log
    // exactly one error and leave Ann in place, even where part of the text was readable.
    const char* texts[] = {
        "", "not json", R"({"user":{"id":"abc"}})", R"({"friendsList":{"a":1}})", R"({"partyId":"a")", "[1,2]"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        log->Clear();

        session->UpdateUser(text);

        EXPECT_EQ(session->GetUserId(), 42);
        EXPECT_EQ(session->sessionUserJson, kAnn);
        EXPECT_EQ(log->Count(LogLevel::Error), 1);
        EXPECT_EQ(log->CountOf("Resulting json: "), 0);
    }
}

TEST_F(SessionUserManagerTest, ReadsWhatTheTextHasAndDefaultsTheRest) {
    session->UpdateUser(R"({"profilePhoto":"p","friendsList":[1]})");
    ASSERT_TRUE(session->sessionUser);
    EXPECT_EQ(session->GetUserId(), 0);
    EXPECT_FALSE(session->sessionUser->partyId);
    EXPECT_FALSE(session->sessionUser->user.name);

    session->UpdateUser(kAnn);
    // Taken after the second update, so it refers to the record made from Ann's text.
    const PlayerJsonClass& ann = *session->sessionUser;
    EXPECT_EQ(ann.partyId, std::optional<std::string>("42:43"));
    EXPECT_EQ(ann.friendsList, (std::vector<int>{7, 8}));
    EXPECT_EQ(ann.user.age, "19");
    EXPECT_EQ(ann.user.address.city, "Oslo");
    ASSERT_EQ(ann.user.games.size(), 1u);
    EXPECT_EQ(ann.user.games[0].path, "p");
}

// Of the values given here, only the party id, the user's id and name, and the profile photo reach
// the compact form. Empty strings count as present and are kept. The id is always written: a user
// with nothing but a userCode becomes {"id":0}, with no name.
TEST_F(SessionUserManagerTest, CompactFormLeavesOutWhatIsAbsent) {
    struct Case {
        std::string text;
        std::string compact;
    };
    const Case cases[] = {
        {R"({"partyId":"","user":{"id":42,"name":"Ann"}})", R"({"partyId":"","user":{"id":42,"name":"Ann"}})"},
        {R"({"user":{"id":42,"name":"Ann"},"profilePhoto":"u"})",
         R"({"user":{"id":42,"name":"Ann"},"profilePhoto":"u"})"},
        {R"({"partyId":"1:2","friendsList":[3],"createAvatar":true,"isTestJson":false,)"
         R"("user":{"id":5,"name":"","userName":"x","photos":["a"]},"profilePhoto":""})",
         R"({"partyId":"1:2","user":{"id":5,"name":""},"profilePhoto":""})"},
        {R"({"user":{"userCode":"c"}})", R"({"user":{"id":0}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        session->UpdateUser(c.text);
        EXPECT_EQ(session->GetPhotonUserJson(), c.compact);
    }
}

// After a logout there is no record at all, unlike the empty record at the start, yet the getters
// still answer, with 0 and an empty text.
TEST_F(SessionUserManagerTest, LogoutLeavesNoSessionUser) {
    session->InitPlayer(kAnn);
    session->Logout();

    EXPECT_FALSE(session->sessionUser);
    EXPECT_FALSE(session->sessionUserJson);
    EXPECT_EQ(session->GetUserId(), 0);
    EXPECT_EQ(session->GetPhotonUserJson(), "");
}

TEST_F(SessionUserManagerTest, SetTestUserUsesTheSampleOutsideRelease) {
    session->samplePlayerJson = kBob;
    session->SetTestUser();
    EXPECT_EQ(session->GetUserId(), 0);

    // Bob's text isn't marked as a test user, so Beta accepts it here although it refuses marked
    // text.
    build->debugMode = BuildManager::DebugMode::Beta;
    session->SetTestUser();
    EXPECT_EQ(session->GetUserId(), 43);
}

TEST_F(SessionUserManagerTest, DevelopmentRunInDebugLogsInWithTheSampleOnceOutsideTheStartScene) {
    struct Case {
        bool developmentRun;
        BuildManager::DebugMode mode;
        const char* scene;
        bool logsIn;
    };
    // The first row meets all three conditions; each of the others breaks exactly one: the scene,
    // the build mode, or the development run.
    const Case cases[] = {
        {true, BuildManager::DebugMode::Debug, "World", true},
        {true, BuildManager::DebugMode::Debug, "LoginScreen", false},
        {true, BuildManager::DebugMode::Beta, "World", false},
        {false, BuildManager::DebugMode::Debug, "World", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Application::SetDevelopmentRun(c.developmentRun);
        LoadScene(c.scene);
        // Loading a scene runs a frame of its own, in which a login could already happen, so the
        // user and the once-only flag are reset after it.
        session->Logout();
        session->_didLoginToHomeWithTestUser = false;
        session->samplePlayerJson = kBob;
        build->debugMode = c.mode;

        RunFrames(1);
        EXPECT_EQ(session->GetUserId(), c.logsIn ? 43 : 0);
        EXPECT_EQ(session->_didLoginToHomeWithTestUser, c.logsIn);

        if (c.logsIn) {
            // Once only, even when the user is gone again.
            session->Logout();
            RunFrames(2);
            EXPECT_FALSE(session->sessionUser);
        }
    }
}

}  // namespace
