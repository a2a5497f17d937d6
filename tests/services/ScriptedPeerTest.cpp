#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/ScriptedPeer.h"
#include "support/RoomFixture.h"

namespace {

using localservices::ScriptedPeer;
using ::testing::ElementsAre;
using testsupport::RoomTest;

TEST_F(RoomTest, AScriptedPeerJoinsByNameAndAFollowerFindsItsRoom) {
    ScriptedPeer ann(*service, "ann");
    ScriptedPeer bob(*service, "bob");

    // bob follows ann before she is anywhere: he keeps asking until an answer
    // names her room.
    bob.Connect();
    bob.FollowUser("ann");
    bob.Pump();
    bob.Pump();
    EXPECT_THAT(bob.heard(), ElementsAre("connected us"));
    EXPECT_FALSE(bob.client().InRoom());

    ann.Connect();
    realtime::RoomOptions published;
    published.publishUserId = true;
    ann.JoinByName("pair-1", published);
    ann.Pump();
    ann.Pump();
    EXPECT_THAT(ann.heard(), ElementsAre("connected us", "joined pair-1"));

    bob.Pump();
    bob.Pump();
    bob.Pump();
    EXPECT_THAT(bob.heard(), ElementsAre("connected us", "found ann in pair-1", "joined pair-1"));
    ann.Pump();
    EXPECT_THAT(ann.heard(), ElementsAre("connected us", "joined pair-1", "entered #2 'bob'"));
    EXPECT_EQ(ann.client().CurrentRoom()->PlayerCount(), 2);
}

}  // namespace
