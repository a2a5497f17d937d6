/*
 * Checks the lines that tell what a room client hears and which players its world holds. Both
 * tests bring in user 43 through a ScriptedPeer on the fixture's room service and take turns
 * between the two sides, so that each gets to hear what the other did. The first test collects
 * RoomEvents lines through a callback. The second polls PlayerChanges with one map kept between
 * calls, so that a call tells what changed since the one before.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "apps/world/RoomEvents.h"
#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Asset.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/Network.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"
#include "services/ScriptedPeer.h"
#include "support/ItemIdMap.h"
#include "support/RoomFixture.h"

namespace {

using testsupport::RoomTest;

// The printout's lines for what a client hears, in the order heard.
TEST_F(RoomTest, RoomEventsAreLinesOfWhatTheClientHears) {
    realtime::RoomClient& world = Connected("42");
    std::vector<std::string> events;
    // Made before the world's first Pump in this test, so the connection is still to be heard and
    // "connected to master" heads the expected list.
    RoomEvents printed(world, [&events](const std::string& event) { events.push_back(event); });
    localservices::ScriptedPeer bob(*service, "43");
    bob.Connect();
    bob.Pump();

    world.Pump();
    realtime::RoomOptions published;
    published.publishUserId = true;
    ASSERT_TRUE(world.JoinOrCreateRoom("plaza", published));
    world.Pump();
    bob.JoinByName("plaza");
    bob.Pump();
    world.Pump();
    ASSERT_TRUE(bob.client().LeaveRoom());
    world.Pump();
    // Leaving has no line of its own: the expected list shows the return to the master as a second
    // "connected to master".
    ASSERT_TRUE(world.LeaveRoom());
    world.Pump();
    // The call returns true although no such room exists; the refusal is heard at the next Pump,
    // as "join failed 32758".
    ASSERT_TRUE(world.JoinRoom("nowhere"));
    world.Pump();
    ASSERT_TRUE(world.JoinRandomRoom());
    world.Pump();
    // Ids unpublished, players show as actors.
    ASSERT_TRUE(world.JoinOrCreateRoom("quiet", {}));
    world.Pump();
    bob.Pump();
    bob.JoinByName("quiet");
    bob.Pump();
    world.Pump();
    service->Drop(world, realtime::DisconnectCause::ServerDisconnect);
    world.Pump();

    const std::vector<std::string> expected = {
        "connected to master",
        "joined room \"plaza\" in us with 1 player",
        "player entered 43",
        "player left 43",
        "connected to master",
        "join failed 32758 Game does not exist",
        "join failed 32760 No match found",
        "joined room \"quiet\" in us with 1 player",
        "player entered #2",
        "disconnected ServerDisconnect",
    };
    EXPECT_EQ(events, expected);
}

// The players the world holds appear once each, the own one marked, are
// told again whenever what they wear changes, and go when their owner
// leaves.
TEST_F(RoomTest, PlayerChangesNameWhoAppearsAndWhoIsGone) {
    // The players below are instantiated by this template's name and carry an AvatarConfigCompact
    // as custom data, so both are registered first.
    realtime::InstantiationPool::Register(scenes::NetworkedPlayerTemplate());
    Pellmoor_Network::RegisterCustomTypes();
    realtime::RoomClient& world = realtime::Network::Client();
    world.authValues = realtime::AuthenticationValues{"42"};
    world.ConnectUsingSettings(*service);
    localservices::ScriptedPeer bob(*service, "43");
    bob.Connect();
    RunFor(0.1);
    ASSERT_TRUE(world.JoinOrCreateRoom("plaza", {}));
    RunFor(0.1);
    bob.JoinByName("plaza");
    bob.Pump();
    RunFor(0.1);
    bob.Pump();
    // What has been told so far, by player id. It has to outlive the calls: a fresh map would make
    // both players appear again.
    std::map<int, std::string> shown;
    EXPECT_TRUE(PlayerChanges(shown).empty());

    world.Instantiate(scenes::kNetworkedPlayerTemplate, {}, {}, 0,
                      {realtime::Value::Custom(AvatarConfig::AvatarConfigCompact{}),
                       realtime::Value(std::string(R"({"user":{"id":42}})")), realtime::Value(std::int32_t{42})});
    AvatarConfig outfit;
    outfit.SetSkin("Tops", "Tops/Hoodie Green");
    outfit.SetSkin("Hair", "Hair/Long");
    bob.Wear(outfit);
    ASSERT_TRUE(bob.SpawnPlayer("Bob", 43));
    bob.Pump();
    RunFor(0.1);
    // Without an item id map every id travels without its code, so the
    // outfit's categories arrive but not what is worn in them.
    EXPECT_EQ(PlayerChanges(shown), (std::vector<std::string>{"42 appears (own)", "42 wears none", "43 appears",
                                                              "43 wears none, none, none"}));
    EXPECT_TRUE(PlayerChanges(shown).empty()) << "each once";

    // From here on ids have codes. The record passed to SetFullSkinRPC below is built from the
    // same outfit, but after this line, and so carries the names that the spawned one lacked.
    testsupport::MakeIdMapManager(engine::TextAsset::Load(avatardata::Folder() + "/" + avatardata::kItemIdsFile));
    Player_Controller_Mobile* copy = Player_Controller_Mobile::playersByTizmoId().at(43).Get();
    ASSERT_NE(copy, nullptr);
    copy->spinePlayerController->SetFullSkinRPC(AvatarConfig::AvatarConfigCompact(outfit), false);
    EXPECT_EQ(PlayerChanges(shown), (std::vector<std::string>{"43 wears Tops/Hoodie Green, Hair/Long, none"}));

    bob.client().LeaveRoom();
    bob.Pump();
    RunFor(0.1);
    EXPECT_EQ(PlayerChanges(shown), (std::vector<std::string>{"43 is gone"}));
}

}  // namespace
