#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/Pellmoor_Network.h"
#include "rooms/TeamRoomJoin.h"
#include "scenes/SceneCatalog.h"
#include "support/RoomEntryFixture.h"

namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using VoiceChatMode = PlayerManager::VoiceChatMode;

// Pairs meeting in the pair world, the world being one of the two: its room
// layer and pair matchmaking are the Pellmoor scene's own.
class TeamRoomJoinTest : public testsupport::RoomEntryTest {
protected:
    // The world as user 42 or 43 of the pair "42:43", entering the pair world.
    Pellmoor_Network& EnterAsPair(int ownId) {
        SignIn(ownId, "42:43");
        players->voiceChatMode = VoiceChatMode::Pair;
        HandOver(TizmoRoomType::Dating);
        return Visit(scenes::kPellmoor);
    }

    // The partner's device follows user 42 into its room.
    void PartnerFollows() {
        localservices::ScriptedPeer& partner = Peer("43");
        partner.FollowUser("42");
        Run(0.5);
        EXPECT_TRUE(partner.client().InRoom());
    }

    static realtime::RoomOptions Open(int maxPlayers) {
        realtime::RoomOptions options;
        options.maxPlayers = maxPlayers;
        options.publishUserId = true;
        return options;
    }
};

TEST_F(TeamRoomJoinTest, ThePrimaryJoinsAFittingDefaultLobbyRoomAndThePartnerFollows) {
    // A room of the default lobby with slots for both, and one without.
    localservices::ScriptedPeer& host = Peer("7");
    host.JoinByName("garden", Open(10));
    Peer("8").JoinByName("booth", Open(2));
    Run(0.1);

    Pellmoor_Network& room = EnterAsPair(42);
    Run(1.5);

    ASSERT_TRUE(World().InRoom());
    EXPECT_EQ(WorldRoom().Name(), "garden");
    // The partner's slot is held for the partner.
    EXPECT_THAT(WorldRoom().ExpectedUsers(), UnorderedElementsAre("42", "43"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Primary player. Joining room... (myId: 42, matchId: 43)"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Joined public room: garden"));
    EXPECT_TRUE(Pellmoor_Network::amPrimaryPlayer());
    EXPECT_EQ(room.teamRoomJoin->matchId, "43");

    PartnerFollows();
    EXPECT_EQ(WorldRoom().PlayerCount(), 3);
}

// The secondary asks where its partner is, once a second, and joins that
// room by name; while it waits, the reconnect loop waits too.
TEST_F(TeamRoomJoinTest, TheSecondaryFindsThePartnersRoomAndJoinsIt) {
    localservices::ScriptedPeer& partner = Peer("42", "eu");
    partner.JoinByName("pair-7", Open(200));
    PresenceRegion(42, "eu");

    Pellmoor_Network& room = EnterAsPair(43);
    Run(1.5);

    ASSERT_TRUE(World().InRoom());
    EXPECT_EQ(World().CloudRegion(), "eu/*");
    EXPECT_EQ(WorldRoom().Name(), "pair-7");
    EXPECT_EQ(WorldRoom().PlayerCount(), 2);
    EXPECT_FALSE(room.teamRoomJoin->isWaitingForFriend);
    EXPECT_TRUE(log->Has(LogLevel::Info, "Secondary player. Finding friends... (myId: 43, matchId: 42)"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Found friend's room: pair-7"));
    EXPECT_FALSE(Pellmoor_Network::amPrimaryPlayer());
}

TEST_F(TeamRoomJoinTest, APartnerOutsideAnyRoomKeepsTheSecondaryWaiting) {
    localservices::ScriptedPeer& partner = Peer("42");
    PresenceRegion(42, "us");
    Pellmoor_Network& room = EnterAsPair(43);
    Run(1.1);
    ASSERT_TRUE(room.teamRoomJoin->isWaitingForFriend);
    const double loopTime = room._reconnectTimer;

    Run(5);
    EXPECT_FALSE(World().InRoom());
    EXPECT_TRUE(room.teamRoomJoin->isWaitingForFriend);
    EXPECT_EQ(log->CountOf("Checking again for friend's server"), 5);
    EXPECT_GE(log->CountOf("OnFriendListUpdate didn't find our friend's room."), 5);
    // No attempt is made meanwhile: the loop stands still.
    EXPECT_EQ(room._reconnectTimer, loopTime);
    EXPECT_EQ(log->CountOf("Attempting reconnect (attempt 0)"), 1);

    partner.JoinByName("late", Open(200));
    Run(1.1);
    ASSERT_TRUE(World().InRoom());
    EXPECT_EQ(WorldRoom().Name(), "late");
}

// With no fitting room the primary makes one for 200 in the scene's lobby,
// both slots held. A second pair's primary searches the default lobby and
// does not find it; the partner finds it by the user.
TEST_F(TeamRoomJoinTest, WithoutAFittingRoomThePrimaryMakesOneInTheScenesLobby) {
    Peer("8").JoinByName("booth", Open(2));
    Run(0.1);
    EnterAsPair(42);
    Run(1.5);

    ASSERT_TRUE(World().InRoom());
    const realtime::Room& made = WorldRoom();
    EXPECT_NE(made.Name(), "booth");
    EXPECT_EQ(made.MaxPlayers(), 200);
    EXPECT_TRUE(made.IsVisible());
    EXPECT_THAT(made.ExpectedUsers(), ElementsAre("42", "43"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "JoinRandomFailed( 32760, No match found ). Creating room"));
    EXPECT_THAT(Listed("Pellmoor"), ElementsAre(made.Name() + ":1"));

    realtime::RoomClient& otherPrimary = Connected("44");
    otherPrimary.Pump();
    otherPrimary.JoinRandomRoom({}, {"44", "45"});
    otherPrimary.Pump();
    EXPECT_THAT(Recorder(otherPrimary).TakeLines(), ElementsAre("ConnectedToMaster", "JoinRandomFailed 32760"));

    PartnerFollows();
    EXPECT_EQ(WorldRoom().PlayerCount(), 2);
}

// Sandbox visits join an open room of the scene's lobby, or make one, and
// reserve nobody.
TEST_F(TeamRoomJoinTest, ASandboxVisitJoinsOrMakesAnOpenRoomWithoutReservations) {
    SignIn(42, "42:43");
    players->voiceChatMode = VoiceChatMode::Sandbox;
    HandOver(TizmoRoomType::Dating);
    Visit(scenes::kPellmoor);
    Run(1.5);

    ASSERT_TRUE(World().InRoom());
    EXPECT_THAT(WorldRoom().ExpectedUsers(), IsEmpty());
    EXPECT_EQ(WorldRoom().MaxPlayers(), 200);
    EXPECT_TRUE(log->Has(LogLevel::Info, "Attempting random room join in Sandbox mode..."));
    EXPECT_TRUE(log->Has(LogLevel::Info, "JoinRandomFailed( 32760, No match found ) in sandbox mode. Creating room"));
    const std::string made = WorldRoom().Name();

    // A second sandbox visitor, as the world would make the visit, joins that room.
    realtime::RoomClient& visitor = Connected("9");
    visitor.Pump();
    visitor.JoinRandomRoom({"Pellmoor"});
    visitor.Pump();
    ASSERT_TRUE(visitor.InRoom());
    EXPECT_EQ(visitor.CurrentRoom()->Name(), made);
    EXPECT_THAT(visitor.CurrentRoom()->ExpectedUsers(), IsEmpty());
}

// A lost connection ends the wait for the partner's room at the look-up's
// next step, so the reconnect loop takes over again.
TEST_F(TeamRoomJoinTest, TheWaitEndsWhenTheConnectionIsGone) {
    PresenceRegion(42, "us");
    Pellmoor_Network& room = EnterAsPair(43);
    Run(1.1);
    ASSERT_TRUE(room.teamRoomJoin->isWaitingForFriend);

    const double loopTime = room._reconnectTimer;
    World().Disconnect();
    Run(0.1);
    EXPECT_FALSE(room.teamRoomJoin->isWaitingForFriend);
    EXPECT_GT(room._reconnectTimer, loopTime);
}

}  // namespace
