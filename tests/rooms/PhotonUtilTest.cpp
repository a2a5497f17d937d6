/*
 * Runs the world through connecting, entering, leaving and disconnecting, and compares what
 * PhotonUtil answers at each stage. The fixture supplies two regions, and a helper fills room
 * "plaza" with four players whose actor numbers are known, so lookups and ownership transfers can
 * be checked against exact values. Simulated time has to be run after a peer joins or the world
 * leaves before the result is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/DeploymentSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/realtime/NetworkView.h"
#include "rooms/PhotonUtil.h"
#include "scenes/SceneCatalog.h"
#include "support/RoomEntryFixture.h"

namespace {

using engine::LogLevel;

// Region "eu" reports no suffix.
class PhotonUtilTest : public testsupport::RoomEntryTest {
protected:
    realtime::ServiceSettings Settings() const override {
        realtime::ServiceSettings settings;
        settings.regions = {{"us", 10, "/*"}, {"eu", 40, ""}};
        return settings;
    }

    // The world in room "plaza" of the region, which it made (actor 1), and
    // users 7, 8 and 9 after it (actors 2 to 4).
    void InPlazaWithThreeOthers(const std::string& region = "us") {
        SignIn(42);
        ASSERT_TRUE(EnterHandedOver("plaza", region));
        // Joining one at a time, with a run after each, fixes the actor numbers: 7 becomes actor
        // 2, 8 actor 3 and 9 actor 4.
        for (const char* id : {"7", "8", "9"}) {
            Peer(id, region).JoinByName("plaza");
            Run(0.1);
        }
        ASSERT_EQ(WorldRoom().PlayerCount(), 4);
    }
};

// The names follow the connection, the room and the deployment's
// application version.
TEST_F(PhotonUtilTest, TheRoomsNamesFollowTheConnectionAndTheApplicationVersion) {
    struct Row {
        const char* name;
        std::function<void(PhotonUtilTest&)> reach;
        std::string region;
        std::string fullId;
        std::string roomName;
    };
    const std::vector<Row> rows = {
        {"before any connection", [](PhotonUtilTest&) {}, "", "", ""},
        {"in a room of a region with a suffix", [](PhotonUtilTest& t) { EXPECT_TRUE(t.EnterHandedOver("plaza")); },
         "us", "us:7:plaza", "7:plaza"},
        {"in a room of a region without one", [](PhotonUtilTest& t) { EXPECT_TRUE(t.EnterHandedOver("plaza", "eu")); },
         "eu", "eu:7:plaza", "7:plaza"},
        {"on the master server after leaving",
         [](PhotonUtilTest& t) {
             t.World().LeaveRoom();
             t.Run(0.2);
         },
         "eu", "", ""},
        {"after disconnecting",
         [](PhotonUtilTest& t) {
             t.World().Disconnect();
             t.Run(0.2);
         },
         "", "", ""},
    };
    DeploymentSettings::Current().RoomServiceAppVersion = "7";
    SignIn(42);
    // The rows share one world and each starts where the one before ended, so their order matters:
    // the row that leaves the room still expects "eu" because the previous row connected there.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.reach(*this);
        EXPECT_EQ(PhotonUtil::GetRegionBasename(), row.region);
        EXPECT_EQ(PhotonUtil::GetCurrentFullRoomID(), row.fullId);
        EXPECT_EQ(PhotonUtil::GetCurrentRoomName(), row.roomName);
    }
}

// Users of another application version never meet the world.
TEST_F(PhotonUtilTest, TheApplicationVersionKeepsVersionsApart) {
    DeploymentSettings::Current().RoomServiceAppVersion = "2";
    localservices::ScriptedPeer& older = Peer("7");
    older.JoinByName("plaza");
    Run(0.1);
    // Without this check, a peer that never got into its room would also give the count of 1
    // below.
    ASSERT_TRUE(older.client().InRoom());
    SignIn(42);
    ASSERT_TRUE(EnterHandedOver("plaza"));
    // Both rooms are called "plaza", yet the world is alone in its own.
    EXPECT_EQ(WorldRoom().PlayerCount(), 1);
    EXPECT_EQ(World().settings.appVersion, "2");
}

TEST_F(PhotonUtilTest, APlayerIsFoundByItsActorNumberInTheCurrentRoomOnly) {
    EXPECT_EQ(PhotonUtil::GetPlayerByActorNumber(1), nullptr);
    InPlazaWithThreeOthers();
    for (int actor = 1; actor <= 4; ++actor) {
        const realtime::Player* player = PhotonUtil::GetPlayerByActorNumber(actor);
        // Stops the test before a null player is dereferenced.
        ASSERT_NE(player, nullptr) << actor;
        EXPECT_EQ(player->ActorNumber(), actor);
    }
    EXPECT_EQ(PhotonUtil::GetPlayerByActorNumber(1)->UserId(), "42");
    EXPECT_EQ(PhotonUtil::GetPlayerByActorNumber(4)->UserId(), "9");
    // One past the last actor number, 4.
    EXPECT_EQ(PhotonUtil::GetPlayerByActorNumber(5), nullptr);
}

// The view goes to the last other player of the room's list, and only from
// the device that controls it.
TEST_F(PhotonUtilTest, FindOtherOwnerHandsTheViewToTheLastOtherPlayer) {
    InPlazaWithThreeOthers();
    auto& view = engine::GameObject::Create("Sync").AddComponent<realtime::NetworkView>();
    view.SetSceneViewID(5);
    ASSERT_TRUE(view.IsMine());

    PhotonUtil::FindOtherOwner(view);
    // Of the other actors 2, 3 and 4, the last is 4, which is user 9.
    EXPECT_EQ(view.OwnerActorNr(), 4);
    EXPECT_TRUE(log->Has(LogLevel::Info, "SynchronizedGeneric: Transferring ownership to user 9"));

    // No longer this device's to hand on.
    log->Clear();
    // The log was emptied first, since the message of the first transfer would otherwise still be
    // found below.
    PhotonUtil::FindOtherOwner(view);
    EXPECT_EQ(view.OwnerActorNr(), 4);
    EXPECT_FALSE(LogMentions("Transferring ownership"));
}

TEST_F(PhotonUtilTest, FindOtherOwnerAloneInTheRoomKeepsTheView) {
    SignIn(42);
    ASSERT_TRUE(EnterHandedOver("alone"));
    auto& view = engine::GameObject::Create("Sync").AddComponent<realtime::NetworkView>();
    view.SetSceneViewID(5);

    PhotonUtil::FindOtherOwner(view);
    EXPECT_TRUE(view.IsMine());
    // Owner number 0 names no player, as actor numbers start at 1; the view still counts as this
    // device's.
    EXPECT_EQ(view.OwnerActorNr(), 0);
    EXPECT_FALSE(LogMentions("Transferring ownership"));
}

}  // namespace
