#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/RemoteConfigs.h"
#include "avatar/AvatarConfig.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Room.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "support/LocalWorld.h"
#include "support/RoomEntryFixture.h"

namespace {

using Compact = AvatarConfig::AvatarConfigCompact;
using localservices::ScriptedPeer;
using realtime::Value;

constexpr const char* kRoom = "plaza";
// The user id of the land's owner in every visit: only land rooms carry it.
constexpr const char* kLandOwner = "8";

// The world in a room as user 43, with the local services on loopback for a
// test that gives the world an admin list.
class ForceToLeaveTest : public testsupport::RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        local = std::make_unique<testsupport::LocalWorld>();
        SignIn(43);
        network->landOwnerId = kLandOwner;
    }

    void TearDown() override {
        local.reset();
        RoomEntryTest::TearDown();
    }

    // The world enters the room of the scene as its room type.
    void Enter(const scenes::ContentScene& scene) {
        HandOver(scene.roomType, "us", kRoom);
        Visit(scene);
        Run(1.5);
        ASSERT_TRUE(World().InRoom());
        ASSERT_EQ(Pellmoor_Network::Instance()->roomType, scene.roomType);
    }

    // A user's device in the world's room with its player made there.
    ScriptedPeer& PeerWithPlayer(const std::string& userId) {
        ScriptedPeer& peer = Peer(userId);
        peer.JoinByName(kRoom);
        Run(0.5);
        EXPECT_TRUE(peer.client().InRoom());
        peer.Instantiate(scenes::kNetworkedPlayerTemplate, {},
                         {Value::Custom(Compact{}), R"({"user":{"id":)" + userId + "}}", std::int32_t{0}});
        Run(0.1);
        return peer;
    }

    // The view of the peer's player, as the world knows it.
    static int ViewOf(ScriptedPeer& peer) {
        const auto& players = Player_Controller_Mobile::fromActorNumber();
        const auto found = players.find(peer.client().LocalPlayer().ActorNumber());
        if (found == players.end() || found->second->photonView() == nullptr) {
            ADD_FAILURE() << "the world has no player of peer " << peer.userId();
            return 0;
        }
        return found->second->photonView()->ViewID();
    }

    static int Actor(ScriptedPeer& peer) { return peer.client().LocalPlayer().ActorNumber(); }

    // The local services the world fetches its configuration from.
    std::unique_ptr<testsupport::LocalWorld> local;
};

// ---- who may make the world leave

struct RuleCase {
    const char* name;
    const scenes::ContentScene* scene;
    std::string kicker;
    bool kickerIsMaster;
    std::optional<std::vector<std::int32_t>> admins;  // none: no configuration fetched
    bool accepted;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceToLeaveRuleTest : public ForceToLeaveTest, public ::testing::WithParamInterface<RuleCase> {};

// The kicker's player sends the call to the world alone, as the kick tools
// do; the world obeys the master client only, and only as an admin or as the
// owner of the land it is in.
TEST_P(ForceToLeaveRuleTest, OnlyTheMasterClientAsAdminOrLandOwnerMakesTheWorldLeave) {
    const RuleCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter(*c.scene));
    if (c.admins) {
        ASSERT_TRUE(local->FetchAdmins(*c.admins));
    }
    ScriptedPeer& kicker = PeerWithPlayer(c.kicker);
    // A room that is no land may still carry the property: anyone can write it.
    if (!WorldRoom().CustomProperties().contains("landOwnerId")) {
        kicker.SetRoomProperties({{"landOwnerId", kLandOwner}});
        Run(0.1);
    }
    ASSERT_EQ(WorldRoom().CustomProperties().at("landOwnerId"), Value(kLandOwner));
    if (c.kickerIsMaster) {
        World().SetMasterClient(*WorldRoom().GetPlayer(Actor(kicker)));
        Run(0.1);
    }
    ASSERT_EQ(kicker.client().IsMasterClient(), c.kickerIsMaster);
    log->Clear();

    ASSERT_TRUE(kicker.RpcTo(ViewOf(kicker), "ForceToLeaveRPC", World().LocalPlayer().ActorNumber(), {}));
    Run(0.1);

    // Accepted, the world leaves the room and the visit ends.
    EXPECT_EQ(World().InRoom(), !c.accepted);
    EXPECT_EQ(std::ranges::count(HostCalls(), "playerDidLeaveGame()"), c.accepted ? 1 : 0);
    EXPECT_EQ(LogMentions("ForceToLeaveRPC from #" + std::to_string(Actor(kicker)) + " '" + c.kicker + "' ignored"),
              !c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Senders, ForceToLeaveRuleTest,
    ::testing::Values(
        RuleCase{"MasterAndAdmin", &scenes::kPellmoor, "7", true, std::vector<std::int32_t>{7, 9}, true},
        RuleCase{"MasterNotAdmin", &scenes::kPellmoor, "5", true, std::vector<std::int32_t>{7, 9}, false},
        RuleCase{"AdminNotMaster", &scenes::kPellmoor, "7", false, std::vector<std::int32_t>{7, 9}, false},
        RuleCase{"LandOwnerInALand", &scenes::kNftLand, "8", true, std::vector<std::int32_t>{7, 9}, true},
        RuleCase{"LandOwnerInAPrivateLandWithoutAdminList", &scenes::kPrivateV2Land, "8", true, std::nullopt, true},
        RuleCase{"LandOwnerNotMaster", &scenes::kNftLand, "8", false, std::vector<std::int32_t>{7, 9}, false},
        RuleCase{"MasterInSomeoneElsesLand", &scenes::kNftLand, "5", true, std::vector<std::int32_t>{7, 9}, false},
        RuleCase{"LandOwnerIdInARoomThatIsNoLand", &scenes::kPellmoor, "8", true, std::vector<std::int32_t>{7, 9},
                 false},
        RuleCase{"NoAdminList", &scenes::kPellmoor, "7", true, std::nullopt, false}),
    [](const ::testing::TestParamInfo<RuleCase>& row) { return std::string(row.param.name); });

// ---- the call

// The own player's call goes to the target's client alone, from the own
// player's view; the sender itself does not run it.
TEST_F(ForceToLeaveTest, ForceToLeaveReachesOnlyTheTarget) {
    ASSERT_NO_FATAL_FAILURE(Enter(scenes::kPellmoor));
    World().Instantiate(scenes::kNetworkedPlayerTemplate, {}, {}, 0,
                        {Value::Custom(Compact{}), session->GetPhotonUserJson(), std::int32_t{43}});
    ScriptedPeer& target = PeerWithPlayer("5");
    ScriptedPeer& bystander = PeerWithPlayer("6");
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(own, nullptr);

    own->ForceToLeave(*WorldRoom().GetPlayer(Actor(target)));
    Run(0.1);

    const std::string call = "rpc ForceToLeaveRPC [] on " + std::to_string(own->photonView()->ViewID()) + " from #" +
                             std::to_string(World().LocalPlayer().ActorNumber());
    for (const ScriptedPeer* peer : {&target, &bystander}) {
        SCOPED_TRACE(peer->userId());
        std::vector<std::string> calls;
        for (const std::string& line : peer->heard()) {
            if (line.starts_with("rpc ")) calls.push_back(line);
        }
        EXPECT_EQ(calls, peer == &target ? std::vector<std::string>{call} : std::vector<std::string>{});
    }
    EXPECT_FALSE(Pellmoor_Network::_wantsToLeave());
}

}  // namespace
