#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/realtime/InstantiationPool.h"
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

// The peer side of networked objects: what one peer makes, calls and
// streams, another records with its sender.
TEST_F(RoomTest, AScriptedPeerSendsObjectsCallsAndStreamsAndRecordsThoseOfOthers) {
    realtime::InstantiationPool::Register(engine::Templates::FindOrRegister(
        "Kite", [](engine::GameObject& root) { root.AddComponent<realtime::NetworkView>(); }));
    ScriptedPeer ann(*service, "ann");
    ScriptedPeer bob(*service, "bob");
    for (ScriptedPeer* p : {&ann, &bob}) {
        p->Connect();
        p->JoinByName("sky");
        p->Pump();
        p->Pump();
    }
    ASSERT_TRUE(ann.Instantiate("Kite", {1, 2}, {std::int32_t{3}, "red"}));
    ASSERT_TRUE(ann.Rpc(1001, "Pull", realtime::RpcTarget::Others, {2.5f}));
    ASSERT_TRUE(ann.Stream(1001, {engine::Vector2{1, 2}}));
    bob.Pump();
    EXPECT_THAT(std::vector<std::string>(bob.heard().end() - 3, bob.heard().end()),
                ElementsAre("made Kite 1001 [3, \"red\"] from #1", "rpc Pull [2.5] on 1001 from #1",
                            "stream 1001 [(1, 2)] from #1"));
}

// A call to one player reaches that player's device alone; an actor not in
// the room is no target.
TEST_F(RoomTest, AScriptedPeersCallToOnePlayerReachesOnlyThatPlayer) {
    ScriptedPeer ann(*service, "ann");
    ScriptedPeer bob(*service, "bob");
    ScriptedPeer cat(*service, "cat");
    for (ScriptedPeer* p : {&ann, &bob, &cat}) {
        p->Connect();
        p->JoinByName("sky");
        p->Pump();
        p->Pump();
    }
    // ann hears the others come in.
    ann.Pump();
    ASSERT_TRUE(ann.RpcTo(1001, "Pull", bob.client().LocalPlayer().ActorNumber(), {2.5f}));
    EXPECT_FALSE(ann.RpcTo(1001, "Pull", 99, {2.5f}));
    for (ScriptedPeer* p : {&ann, &bob, &cat}) p->Pump();
    EXPECT_EQ(bob.heard().back(), "rpc Pull [2.5] on 1001 from #1");
    for (ScriptedPeer* p : {&ann, &cat}) {
        for (const std::string& line : p->heard())
            EXPECT_FALSE(line.starts_with("rpc ")) << p->userId() << ": " << line;
    }
}

}  // namespace
