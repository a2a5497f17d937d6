#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/CullReservedSlots.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/TeamRoomJoin.h"
#include "scenes/SceneCatalog.h"
#include "support/RoomEntryFixture.h"

namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using VoiceChatMode = PlayerManager::VoiceChatMode;

constexpr const char* kBecameMaster = "Became master client. Handling reservation slot culling.";

std::string TimedOut(const std::string& id) {
    return "Slot reservation for " + id + " is being removed. Player seems to have disconnected.";
}
std::string CameBack(const std::string& id) {
    return "Slot reservation for " + id + " didn't time out. The player or their partner reconnected.";
}

// The pair world with the world as a matched user: the culling component is
// the room scene's own, and the room's reservations come from matchmaking.
class CullReservedSlotsTest : public testsupport::RoomEntryTest {
protected:
    void EnterAsPair(int ownId) {
        SignIn(ownId, "42:43");
        players->voiceChatMode = VoiceChatMode::Pair;
        HandOver(TizmoRoomType::Dating);
        Visit(scenes::kPellmoor);
        Run(1.5);
        ASSERT_TRUE(World().InRoom());
    }

    // The world as primary 42: it makes the room, reserving 42 and 43, and
    // is its master.
    void EnterAsPrimary() {
        EnterAsPair(42);
        ASSERT_TRUE(World().IsMasterClient());
        ASSERT_THAT(WorldRoom().ExpectedUsers(), ElementsAre("42", "43"));
    }

    // Another pair's primary matched into the world's room, reserving its
    // partner's slot, and spawned with that partner id.
    localservices::ScriptedPeer& OtherPrimaryJoins(const std::string& id, int partnerId) {
        localservices::ScriptedPeer& peer = Peer(id);
        Run(0.1);
        EXPECT_TRUE(peer.client().JoinRandomRoom({"Pellmoor"}, {id, std::to_string(partnerId)}));
        Run(0.2);
        EXPECT_TRUE(peer.client().InRoom());
        EXPECT_TRUE(peer.SpawnPlayer("user " + id, partnerId));
        Run(0.2);
        return peer;
    }

    static std::vector<std::string> Reserved() { return WorldRoom().ExpectedUsers(); }
};

// The other primary's partner never comes: its slot stays while the primary
// is there, for the primary names it as partner. Once the primary leaves
// too, both slots go at the first check at least 60 s after they were found
// missing, 60 to 70 s after the leave, by one update that every device sees.
TEST_F(CullReservedSlotsTest, APartnersSlotStaysWithItsPrimaryAndBothGoAMinuteAfterThePrimaryLeft) {
    EnterAsPrimary();
    localservices::ScriptedPeer& watcher = Peer("43");
    watcher.FollowUser("42");
    localservices::ScriptedPeer& other = OtherPrimaryJoins("50", 51);
    ASSERT_THAT(Reserved(), ElementsAre("42", "43", "50", "51"));

    Run(120);
    EXPECT_THAT(Reserved(), ElementsAre("42", "43", "50", "51"));
    EXPECT_EQ(log->CountOf(kBecameMaster), 1);
    EXPECT_EQ(log->CountOf("New reserved slot: 50"), 1);
    EXPECT_EQ(log->CountOf("New reserved slot: 51"), 1);
    EXPECT_FALSE(log->Has("Slot reservation for"));

    ASSERT_TRUE(other.client().LeaveRoom());
    // The slots change together: no device ever sees one of them alone.
    bool seenOneAlone = false;
    for (int second = 0; second < 71; ++second) {
        if (second == 59) {
            EXPECT_THAT(Reserved(), ElementsAre("42", "43", "50", "51")) << "59 s after the leave";
        }
        Run(1);
        for (const std::vector<std::string>& seen : {Reserved(), watcher.client().CurrentRoom()->ExpectedUsers()}) {
            seenOneAlone = seenOneAlone || seen.size() == 3;
        }
    }
    EXPECT_FALSE(seenOneAlone);
    EXPECT_THAT(Reserved(), ElementsAre("42", "43"));
    EXPECT_THAT(watcher.client().CurrentRoom()->ExpectedUsers(), ElementsAre("42", "43"));
    EXPECT_EQ(log->CountOf(TimedOut("50")), 1);
    EXPECT_EQ(log->CountOf(TimedOut("51")), 1);
    EXPECT_FALSE(log->Has(TimedOut("43")));
    // The next check sees the slots gone.
    Run(10);
    EXPECT_EQ(log->CountOf("Removed reserved slot: 50"), 1);
    EXPECT_EQ(log->CountOf("Removed reserved slot: 51"), 1);
}

// A primary back within the minute keeps both slots: the absence times are
// forgotten with the "didn't time out" line and a later absence counts anew.
TEST_F(CullReservedSlotsTest, AUserBackWithinAMinuteKeepsTheSlot) {
    EnterAsPrimary();
    localservices::ScriptedPeer& other = OtherPrimaryJoins("50", 51);
    const std::string room = WorldRoom().Name();

    ASSERT_TRUE(other.client().LeaveRoom());
    Run(45);
    ASSERT_TRUE(other.client().JoinRoom(room));
    Run(0.2);
    ASSERT_TRUE(other.SpawnPlayer("user 50", 51));
    Run(10.1);
    EXPECT_EQ(log->CountOf(CameBack("50")), 1);
    EXPECT_EQ(log->CountOf(CameBack("51")), 1);

    Run(120);
    EXPECT_THAT(Reserved(), ElementsAre("42", "43", "50", "51"));
    EXPECT_FALSE(log->Has(TimedOut("50")));
    EXPECT_FALSE(log->Has(TimedOut("51")));
}

// A master that takes over from one that never culls counts the minute from
// its own first check, whatever time passed before; handing the role on
// forgets the count.
TEST_F(CullReservedSlotsTest, ANewMasterCountsTheMinuteFromItsFirstCheck) {
    localservices::ScriptedPeer& partner = Peer("42");
    Run(0.1);
    ASSERT_TRUE(partner.client().CreateRoom("pair-1", TeamRoomJoin::OpenRoomOptions(200), {}, {"42", "43", "60"}));
    Run(0.2);
    ASSERT_TRUE(partner.SpawnPlayer("user 42", 43));
    PresenceRegion(42, "us");
    EnterAsPair(43);
    ASSERT_EQ(WorldRoom().Name(), "pair-1");

    Run(90);
    EXPECT_FALSE(World().IsMasterClient());
    EXPECT_FALSE(log->Has(kBecameMaster));
    EXPECT_THAT(Reserved(), ElementsAre("42", "43", "60"));

    const auto handOver = [&](realtime::RoomClient& from, realtime::RoomClient& to) {
        ASSERT_TRUE(from.SetMasterClient(*from.CurrentRoom()->GetPlayer(to.LocalPlayer().ActorNumber())));
    };
    handOver(partner.client(), World());
    Run(0.1);
    ASSERT_TRUE(World().IsMasterClient());
    EXPECT_EQ(log->CountOf(kBecameMaster), 1);
    // Handed back and forth after 30 s: a new period, counted afresh.
    Run(30);
    handOver(World(), partner.client());
    Run(0.1);
    handOver(partner.client(), World());
    Run(0.1);
    EXPECT_EQ(log->CountOf(kBecameMaster), 2);

    Run(59.5);
    EXPECT_THAT(Reserved(), ElementsAre("42", "43", "60"));
    Run(1);
    EXPECT_THAT(Reserved(), ElementsAre("42", "43"));
    EXPECT_EQ(log->CountOf(TimedOut("60")), 1);
}

// Presence counts a player's own id and its partner's, compared as text;
// players already destroyed count for nothing.
TEST_F(CullReservedSlotsTest, APlayerHoldsItsOwnAndItsPartnersSlot) {
    EnterAsPrimary();
    OtherPrimaryJoins("50", 51);
    struct Row {
        const char* name;
        std::string id;
        bool present;
    };
    const std::vector<Row> rows = {
        {"the world's own player", "42", true},
        {"the world's partner id", "43", true},
        {"another device's player", "50", true},
        {"that player's partner id", "51", true},
        {"nobody's id", "52", false},
        {"the same number with a leading zero", "050", false},
    };
    for (const Row& row : rows) EXPECT_EQ(CullReservedSlots::IsPresent(row.id), row.present) << row.name;
}

}  // namespace
