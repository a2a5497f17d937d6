#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/realtime/InstantiationPool.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"
#include "services/ScriptedPeer.h"
#include "support/ItemIdMap.h"
#include "support/RoomFixture.h"

namespace {

using localservices::ScriptedPeer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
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

// Asked for its outfit, a peer answers as a device does: the asker alone,
// unreliably, with the record its player spawned in, coded with the item id
// map; before it has a player in the room it has nothing to answer with.
TEST_F(RoomTest, AScriptedPeerAnswersAnOutfitRequestWithItsPlayersRecord) {
    using Compact = AvatarConfig::AvatarConfigCompact;
    Pellmoor_Network::RegisterCustomTypes();
    testsupport::MakeIdMapManager(engine::TextAsset::Load(testsupport::ItemIdMapPath()));
    AvatarConfig outfit;
    outfit.SetSkin("Tops", "Tops/Hoodie Red");
    outfit.SetSkin("Hair", "Hair/Bob");
    ScriptedPeer bob(*service, "43");
    bob.Wear(outfit);
    realtime::RoomClient& ann = Connected("42");
    realtime::RoomClient& cat = Connected("44");
    bob.Connect();
    bob.JoinByName("pair");
    bob.Pump();
    bob.Pump();
    for (realtime::RoomClient* client : {&ann, &cat}) {
        Pump({client});
        ASSERT_TRUE(client->JoinRoom("pair"));
        Pump({client});
    }
    ASSERT_EQ(cat.CurrentRoom()->PlayerCount(), 3);

    auto ask = [&] {
        realtime::RaiseEventOptions toBob;
        toBob.targetActors = {bob.client().LocalPlayer().ActorNumber()};
        ASSERT_TRUE(ann.RaiseEvent(Pellmoor_Network::kAvatarConfigRequestEvent, realtime::Value(std::uint8_t{0}), toBob,
                                   {.reliable = false}));
        bob.Pump();
        Pump({&ann, &cat});
    };
    ask();
    EXPECT_THAT(Recorder(ann).events, IsEmpty()) << "no player, no answer";

    ASSERT_TRUE(bob.SpawnPlayer("Bob", 42));
    ask();
    ASSERT_EQ(Recorder(ann).events.size(), 1u);
    const realtime::EventData& answer = Recorder(ann).events[0];
    EXPECT_EQ(answer.code, Pellmoor_Network::kAvatarConfigResponseEvent);
    EXPECT_EQ(answer.sender, bob.client().LocalPlayer().ActorNumber());
    const Compact* record = answer.content.AsCustom<Compact>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, Compact(outfit));
    EXPECT_EQ(record->I, (std::vector<std::uint16_t>{12, 7}));
    EXPECT_THAT(Recorder(cat).events, IsEmpty());
}

// A peer sees another device's player in the outfit it was made with, then
// in the last one its owner sent; a call from anyone else changes nothing.
TEST_F(RoomTest, AScriptedPeerSeesThePlayersOutfitFromItsSpawnAndItsOwnersCalls) {
    using Compact = AvatarConfig::AvatarConfigCompact;
    realtime::InstantiationPool::Register(scenes::NetworkedPlayerTemplate());
    Pellmoor_Network::RegisterCustomTypes();
    testsupport::MakeIdMapManager(engine::TextAsset::Load(testsupport::ItemIdMapPath()));
    // Ids of the test's item id map, so that they travel with their codes.
    auto outfitOf = [](const char* category, const char* id) {
        AvatarConfig outfit;
        outfit.SetSkin(category, id);
        outfit.SetSkin("Hair", "Hair/Bob");
        return outfit;
    };
    ScriptedPeer ann(*service, "42");
    ScriptedPeer bob(*service, "43");
    ScriptedPeer cat(*service, "44");
    for (ScriptedPeer* p : {&ann, &bob, &cat}) {
        p->Connect();
        p->JoinByName("pair");
        p->Pump();
        p->Pump();
    }
    ann.Wear(outfitOf("Tops", "Tops/Hoodie Red"));
    EXPECT_EQ(bob.SeenPlayerOutfit(42), std::nullopt) << "no player yet";
    ASSERT_TRUE(ann.SpawnPlayer("Ann", 43));
    bob.Pump();
    ASSERT_TRUE(bob.SeenPlayerOutfit(42));
    EXPECT_TRUE(bob.SeenPlayerOutfit(42)->IsUsingSkin("Tops/Hoodie Red"));

    const int view = ann.playerViewId();
    auto send = [&](ScriptedPeer& sender, const char* category, const char* id) {
        ASSERT_TRUE(sender.Rpc(view, "SetFullSkinRPC", realtime::RpcTarget::All,
                               {realtime::Value::Custom(Compact(outfitOf(category, id))), realtime::Value(true)}));
        bob.Pump();
    };
    send(ann, "Shoes", "Shoes/Boots");
    EXPECT_TRUE(bob.SeenPlayerOutfit(42)->IsUsingSkin("Shoes/Boots"));
    EXPECT_FALSE(bob.SeenPlayerOutfit(42)->IsUsingSkin("Tops/Hoodie Red"));
    send(cat, "Bottoms", "Bottoms/Jeans");
    EXPECT_TRUE(bob.SeenPlayerOutfit(42)->IsUsingSkin("Shoes/Boots")) << "not the owner's call";
    EXPECT_EQ(bob.SeenPlayerOutfit(44), std::nullopt);
}

}  // namespace
