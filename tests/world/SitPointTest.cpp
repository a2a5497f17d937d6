/*
 * Tests SitPoint at two levels. The first tests work on seat objects: how a position becomes a
 * uid, which object the registry returns for it, and what a tap makes the own player do. The later
 * ones create no seat objects and treat a seat as a uid stored in a player's "s" property, so
 * occupancy is found by looking through the players in the room. Those tests set the properties
 * from the device each player belongs to, let time run, then check both this device's view and the
 * writes a watching peer heard.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/realtime/Room.h"
#include "player/Player_Controller_Mobile.h"
#include "support/EngineFixture.h"
#include "support/RoomEntryFixture.h"
#include "support/StandInRecorders.h"
#include "world/SitPoint.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2;
using localservices::ScriptedPeer;
using realtime::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The component belongs to the new object, so the reference is good only until that object is
// destroyed. No seat is removed here; tests that need an empty cell must destroy it themselves.
SitPoint& SeatAt(Vector2 position, const std::string& name = "Seat") {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition({position.x, position.y, 0});
    return object.AddComponent<SitPoint>();
}

// ---- uids and the registry

using SitPointTest = testsupport::EngineTest;

TEST_F(SitPointTest, AUidIsTheFlooredHundredthsOfXAndY) {
    struct Row {
        const char* name;
        Vector2 position;
        const char* uid;
    };
    // Flooring differs from truncation only below zero: -0.005 gives -0.5, which floors to -1
    // where truncation would give 0. The value -3.2f is stored slightly below -3.2, so "-320" also
    // needs the product rounded to float precision; an exact product would floor to -321.
    const std::vector<Row> rows = {
        {"a plain seat", {12.345f, -3.2f}, "1234,-320"},
        {"a negative fraction floors away from zero", {-0.005f, 0}, "-1,0"},
        {"the origin", {0, 0}, "0,0"},
        {"just below a whole hundredth", {1.999f, -0.001f}, "199,-1"},
        {"whole negative hundredths stay as they are", {-7, -0.25f}, "-700,-25"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SitPoint::UidAt(row.position), row.uid);
        EXPECT_EQ(SeatAt(row.position).uid(), row.uid);
    }
}

TEST_F(SitPointTest, TheRegistryFindsTheLatestLiveSeatOfAUid) {
    struct Made {
        Vector2 position;
        bool destroyed;
    };
    struct Row {
        const char* name;
        std::vector<Made> seats;
        std::string uid;
        int found;  // index into seats, -1 for none
    };
    // Uids count hundredths, so a seat at (5, 5) is "500,500" and "5,5" finds nothing. In the
    // second row 150.1 and 150.9 both floor to 150, and 200.4 to 200, which puts both seats in one
    // cell. Live seats are not removed between rows, so the first row's seat is still in that cell
    // too.
    const std::vector<Row> rows = {
        {"one seat", {{{1.5f, 2}, false}}, "150,200", 0},
        {"two seats in one cell: the later wins", {{{1.501f, 2}, false}, {{1.509f, 2.004f}, false}}, "150,200", 1},
        {"a destroyed seat is absent", {{{3, 3}, true}}, "300,300", -1},
        {"a destroyed later seat does not bring back the earlier",
         {{{4, 4}, false}, {{4.001f, 4}, true}},
         "400,400",
         -1},
        {"a uid no seat has", {{{5, 5}, false}}, "5,5", -1},
        {"the empty uid", {{{0, 0}, false}}, "", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<SitPoint*> seats;
        for (const Made& made : row.seats) seats.push_back(&SeatAt(made.position));
        // Destroying starts only after every seat of the row exists, so a destroyed later seat has
        // already displaced the earlier one.
        for (std::size_t i = 0; i < row.seats.size(); ++i) {
            if (row.seats[i].destroyed) engine::Destroy(&seats[i]->gameObject());
        }
        // The lookup is checked after a whole frame, so nothing is claimed about the registry
        // between Destroy and the end of that frame.
        RunFrames(1);
        EXPECT_EQ(SitPoint::ByUidOrNull(row.uid), row.found < 0 ? nullptr : seats[row.found]);
    }
}

TEST_F(SitPointTest, TheReturnPointIsTheReturnTransformsWorldPosition) {
    SitPoint& seat = SeatAt({2, 3});
    GameObject& back = GameObject::Create("Return", &seat.transform());
    // Set in the seat's local space: (2, 3) plus (1, -1) gives the world point (3, 2). A result of
    // (1, -1) would mean the local position was returned.
    back.transform().SetLocalPosition({1, -1, 0});
    seat.returnTransform = &back;
    EXPECT_EQ(seat.returnPoint(), (engine::Vector3{3, 2, 0}));
}

// ---- taps

// In a room the tap hops through the room; on the home island (a player
// without a network view) offline.
TEST_F(SitPointTest, ATapHopsTheOwnPlayerOntoTheSeatUnlessItIsHopping) {
    struct Row {
        const char* name;
        bool ownPlayer;
        float hopProgress;
        testsupport::Calls online, offline;
    };
    // Only progress above zero counts as hopping: -0.01 still lets the tap through, while 0.2
    // blocks it on both paths.
    const std::vector<Row> rows = {
        {"standing", true, 0, {"HopToSeat(100,100)"}, {"HopToSeatOffline(100,100)"}},
        {"a hop just ended below zero", true, -0.01f, {"HopToSeat(100,100)"}, {"HopToSeatOffline(100,100)"}},
        {"mid-hop", true, 0.2f, {}, {}},
        {"only another player's", false, 0, {}, {}},
    };
    for (const Row& row : rows) {
        for (const bool networked : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (networked ? " in a room" : " on the home island"));
            SitPoint& seat = SeatAt({1, 1});
            testsupport::HopRecorder& hop = testsupport::OwnPlayerWithRecordedHops(networked);
            hop.hopProgress = row.hopProgress;
            // Otherwise the player is someone else's.
            if (!row.ownPlayer) Player_Controller_Mobile::mine() = nullptr;

            // As the tap forwarders send it.
            seat.gameObject().SendMessage("OnThisClicked");
            EXPECT_EQ(hop.calls, networked ? row.online : row.offline);
            hop.calls.clear();
            // Called directly, this takes the offline path even for a networked player. For the
            // standing row in a room, the tap records HopToSeat(100,100) and this call
            // HopToSeatOffline(100,100). The calls are cleared in between so that each is checked
            // alone.
            seat.HopToSeatOffline();
            EXPECT_EQ(hop.calls, row.offline);

            engine::Destroy(&seat.gameObject());
            engine::Destroy(&hop.gameObject());
            // Lets the destroyed seat and player go before the next pass creates another seat at
            // the same point and another own player.
            RunFrames(1);
        }
    }
}

TEST_F(SitPointTest, AnOwnPlayerWithoutAHopIgnoresTheTap) {
    SitPoint& seat = SeatAt({1, 1});
    auto& controller = GameObject::Create("Me").AddComponent<Player_Controller_Mobile>();
    Player_Controller_Mobile::mine() = &controller;
    // There is no recorder to ask here; the test holds when both calls return and no error was
    // logged.
    seat.OnThisClicked();
    seat.HopToSeatOffline();
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// ---- occupancy in a room

constexpr const char* kRoom = "plaza";

// The world as user 43 in a room, with other devices joining it. Seats are
// only uids here: occupancy lives in the players' "s", not in seat objects.
class SeatOccupancyTest : public testsupport::RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        SignIn(43);
        ASSERT_TRUE(EnterHandedOver(kRoom));
    }

    // Time has to run after the join before the peer counts as in the room. The check is an EXPECT
    // because ASSERT macros can't be used in a function that returns a value.
    ScriptedPeer& Joined(const std::string& userId) {
        ScriptedPeer& peer = Peer(userId);
        peer.JoinByName(kRoom);
        Run(0.5);
        EXPECT_TRUE(peer.client().InRoom());
        return peer;
    }

    static int Own() { return World().LocalPlayer().ActorNumber(); }
    static int Actor(ScriptedPeer& peer) { return peer.client().LocalPlayer().ActorNumber(); }

    // Each device writes its own "s" (none: stands), and everyone hears it.
    void Seat(const std::vector<std::pair<realtime::Player*, std::optional<std::string>>>& seats) {
        // Entries are written in order, so a player listed twice ends with the later value. A
        // missing seat is written as null, which clears what an earlier row left. Time runs once
        // after all the writes, and only then may other devices be expected to know them.
        for (const auto& [player, seat] : seats) {
            player->SetCustomProperties({{"s", seat ? Value(*seat) : Value(nullptr)}});
        }
        Run(0.2);
    }

    // The writes of "s" the watcher heard since the mark, as "<actor> <value>".
    static std::vector<std::string> SeatWrites(const ScriptedPeer& watcher, std::size_t from = 0) {
        std::vector<std::string> writes;
        for (std::size_t i = from; i < watcher.heard().size(); ++i) {
            const std::string& line = watcher.heard()[i];
            if (!line.starts_with("player ")) continue;
            // Seven is the length of "player ". For the line player 2 s="1,1" the space is found
            // at 8, "s=" is matched at 9 and the value starts at 11, giving 2 "1,1" with its
            // quotes. If there is no second space, npos + 1 wraps to 0 and the comparison fails
            // against "pl", so the line is skipped.
            const std::size_t space = line.find(' ', 7);
            if (line.compare(space + 1, 2, "s=") != 0) continue;
            writes.push_back(line.substr(7, space - 7) + " " + line.substr(space + 3));
        }
        return writes;
    }
};

TEST_F(SeatOccupancyTest, TheLastPlayerInListOrderOnASeatIsItsActor) {
    ScriptedPeer& a = Joined("5");
    ScriptedPeer& b = Joined("6");
    realtime::Player* devices[] = {&World().LocalPlayer(), &a.client().LocalPlayer(), &b.client().LocalPlayer()};
    // The rows name holders by device index and expect the later one to win, which needs the actor
    // numbers to rise in the same order.
    ASSERT_LT(Own(), Actor(a));
    ASSERT_LT(Actor(a), Actor(b));

    using Seats = std::vector<std::optional<std::string>>;
    struct Row {
        const char* name;
        Seats seats;  // own, a, b
        int holder;   // the device index GetActorFromUID("1,1") names; -1 for none
    };
    // The last row uses "1,10" and "11" so that a match by prefix, or one that ignores the comma,
    // would be caught.
    const std::vector<Row> rows = {
        {"everyone standing", {std::nullopt, std::nullopt, std::nullopt}, -1},
        {"one on it", {std::nullopt, "1,1", std::nullopt}, 1},
        {"the own player on it", {"1,1", std::nullopt, std::nullopt}, 0},
        {"two on it: the later in the list", {"1,1", "1,1", std::nullopt}, 1},
        {"two on it, one between them", {"1,1", "2,2", "1,1"}, 2},
        {"everyone on other seats", {"2,2", "1,10", "11"}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Seat({{devices[0], row.seats[0]}, {devices[1], row.seats[1]}, {devices[2], row.seats[2]}});
        EXPECT_EQ(SitPoint::GetActorFromUID("1,1"), row.holder < 0 ? -1 : devices[row.holder]->ActorNumber());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(SitPoint::GetUIDFromActor(devices[i]->ActorNumber()), row.seats[i]) << "device " << i;
        }
    }
    // An actor who is not in the room gives the same empty result as one who is standing.
    EXPECT_EQ(SitPoint::GetUIDFromActor(999), std::nullopt);
}

TEST_F(SeatOccupancyTest, ATakenSeatIsRefusedWithNothingWritten) {
    ScriptedPeer& holder = Joined("5");
    ScriptedPeer& watcher = Joined("6");
    Seat({{&holder.client().LocalPlayer(), "1,1"}, {&World().LocalPlayer(), "2,2"}});

    struct Row {
        const char* name;
        int claimant;
    };
    // Claiming is not repeatable: even the player already on the seat gets false, so a caller
    // can't read false as "someone else sits there".
    const std::vector<Row> rows = {
        {"the player already on it", Actor(holder)},
        {"another player, seated elsewhere", Own()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t mark = watcher.heard().size();
        EXPECT_FALSE(SitPoint::TryOccupy("1,1", row.claimant));
        Run(0.2);
        EXPECT_THAT(SeatWrites(watcher, mark), IsEmpty());
        // The claimant's own seat is left alone too.
        EXPECT_EQ(SitPoint::GetUIDFromActor(Own()), "2,2");
        // The holder keeps the seat after a refused claim.
        EXPECT_EQ(SitPoint::GetActorFromUID("1,1"), Actor(holder));
    }
}

TEST_F(SeatOccupancyTest, TakingASeatFirstClearsTheOneSatOn) {
    ScriptedPeer& a = Joined("5");
    ScriptedPeer& watcher = Joined("6");

    struct Row {
        const char* name;
        bool ownClaim;  // else a's, written by this device as every client does
        std::optional<std::string> before;
        int writes;  // null then the uid when seated before
    };
    const std::vector<Row> rows = {
        {"the own player from standing", true, std::nullopt, 1},
        {"the own player from another seat", true, "2,2", 2},
        {"another player from another seat", false, "3,3", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        realtime::Player& claimant = row.ownClaim ? World().LocalPlayer() : a.client().LocalPlayer();
        // Both players are stood up first, then the claimant gets the row's starting seat; its
        // second entry wins because writes go in order. Without the reset, the "1,1" taken in the
        // previous row would still be held and the next claim refused.
        Seat({{&World().LocalPlayer(), std::nullopt},
              {&a.client().LocalPlayer(), std::nullopt},
              {&claimant, row.before}});
        // Marked after the seating above, so those writes are not mistaken for the claim's own.
        const std::size_t mark = watcher.heard().size();

        EXPECT_TRUE(SitPoint::TryOccupy("1,1", claimant.ActorNumber()));
        Run(0.2);

        const std::string actor = std::to_string(claimant.ActorNumber());
        std::vector<std::string> expected;
        // A claimant with actor number 2 moving from "2,2" is heard as 2 null, then 2 "1,1". The
        // list comparison fixes that order as well as the count; from standing, only the second
        // line is expected.
        if (row.writes == 2) expected.push_back(actor + " null");
        expected.push_back(actor + " \"1,1\"");
        EXPECT_EQ(SeatWrites(watcher, mark), expected);
        EXPECT_EQ(SitPoint::GetActorFromUID("1,1"), claimant.ActorNumber());
        // The seat left behind must be free for others, not just replaced in the claimant's own
        // record.
        if (row.before) {
            EXPECT_EQ(SitPoint::GetActorFromUID(*row.before), -1);
        }
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SeatOccupancyTest, VacateClearsTheGivenActorWhoeverIsRecordedOnTheSeat) {
    ScriptedPeer& other = Joined("5");
    ScriptedPeer& watcher = Joined("6");
    constexpr const char* kDifferent = "ERROR: a different player vacated the seat, than we thought was sitting there!";

    struct Row {
        const char* name;
        std::optional<std::string> own, others;
        bool logged;
    };
    // The own player is the one vacating in each row. In the second row it sits on "2,2" while the
    // other player holds "1,1": the mismatch is logged, the own "2,2" is cleared all the same, and
    // the other player stays on "1,1".
    const std::vector<Row> rows = {
        {"the own player on it", "1,1", std::nullopt, false},
        {"another player on it, the own elsewhere", "2,2", "1,1", true},
        {"nobody on it, the own standing", std::nullopt, std::nullopt, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Seat({{&World().LocalPlayer(), row.own}, {&other.client().LocalPlayer(), row.others}});
        // Otherwise the error logged by the second row would still be there to satisfy the third.
        log->Clear();
        const std::size_t mark = watcher.heard().size();

        SitPoint::Vacate("1,1", Own());
        Run(0.2);

        EXPECT_EQ(log->Has(LogLevel::Error, kDifferent), row.logged);
        // The null is written even when the own player was already standing, so each Vacate for a
        // present actor costs one write.
        EXPECT_EQ(SeatWrites(watcher, mark), std::vector<std::string>{std::to_string(Own()) + " null"});
        EXPECT_EQ(SitPoint::GetUIDFromActor(Own()), std::nullopt);
        EXPECT_EQ(SitPoint::GetUIDFromActor(Actor(other)), row.others);
    }
}

TEST_F(SeatOccupancyTest, AnActorNotInTheRoomIsLoggedAndNothingWritten) {
    ScriptedPeer& watcher = Joined("6");
    Seat({{&World().LocalPlayer(), "1,1"}});
    const std::size_t mark = watcher.heard().size();

    // The two calls report an unknown actor at different levels, Info here and Error for Vacate,
    // so a count of errors would miss a failed TryOccupy.
    EXPECT_FALSE(SitPoint::TryOccupy("2,2", 999));
    EXPECT_TRUE(log->Has(LogLevel::Info, "ERROR: Actor number not found for TryOccupy."));
    SitPoint::Vacate("1,1", 999);
    EXPECT_TRUE(log->Has(LogLevel::Error, "ERROR: Actor number not found for Vacate."));
    Run(0.2);

    EXPECT_THAT(SeatWrites(watcher, mark), IsEmpty());
    // Vacate does not fall back to whoever is recorded on the seat: the own player still holds
    // "1,1" after the call with actor 999.
    EXPECT_EQ(SitPoint::GetActorFromUID("1,1"), Own());
}

TEST_F(SeatOccupancyTest, ADepartedPlayersSeatIsFreeEverywhere) {
    ScriptedPeer& leaver = Joined("5");
    ScriptedPeer& stayer = Joined("6");
    Seat({{&leaver.client().LocalPlayer(), "1,1"}, {&stayer.client().LocalPlayer(), "2,2"}});
    ASSERT_EQ(SitPoint::GetActorFromUID("1,1"), Actor(leaver));
    // The error count at the end should cover only the departure and what follows it.
    log->Clear();

    ASSERT_TRUE(leaver.client().LeaveRoom());
    Run(0.5);

    // Nobody calls Vacate for the leaver; the seat frees up because occupancy is looked up among
    // the players still in the room.
    EXPECT_EQ(SitPoint::GetActorFromUID("1,1"), -1);
    // The lookup above uses this device's view, so the remaining peer's own player list is
    // searched too. A player may lack "s" altogether, hence the check against end() before the
    // value is read.
    for (const realtime::Player* player : stayer.client().CurrentRoom()->Players()) {
        auto seat = player->CustomProperties().find("s");
        EXPECT_FALSE(seat != player->CustomProperties().end() && seat->second == Value("1,1")) << player->ToString();
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    // And the seat can be taken.
    EXPECT_TRUE(SitPoint::TryOccupy("1,1", Own()));
}

}  // namespace
