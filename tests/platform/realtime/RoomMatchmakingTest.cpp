/*
 * Runs matchmaking against the fixture's service: lobby lists, joins by name or at random,
 * reserved slots, failures, regions and versions, rejoining and friend lookups. A request that
 * returns true has only been accepted; its outcome comes as a recorded callback once the client is
 * pumped, which is why nearly each step is a call followed by a pump. Tests that read a recorder's
 * lines without taking them see everything since connecting, so their expectations begin with
 * ConnectedToMaster. Two tables of cases drive the failure codes and the choice of room in a
 * random join.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/RoomFixture.h"

namespace {

using realtime::ErrorCode;
using realtime::Lobby;
using realtime::Player;
using realtime::RoomClient;
using realtime::RoomOptions;
using realtime::ServiceSettings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::RoomTest;

// Keeps the order Players() gives and does not sort, so an ElementsAre on the result checks the
// order as well as the members. The client must be in a room, since CurrentRoom() is null outside
// one.
std::vector<int> Actors(const RoomClient& client) {
    std::vector<int> actors;
    for (const Player* p : client.CurrentRoom()->Players()) actors.push_back(p->ActorNumber());
    return actors;
}

RoomOptions WithMax(int maxPlayers) {
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    return options;
}

// ---- Lobbies ---------------------------------------------------------------

TEST_F(RoomTest, ALobbyListsItsRoomsThenSendsEachChange) {
    RoomClient& a = Connected("a");
    RoomClient& b = Connected("b");
    RoomClient& c = Connected("c");
    RoomClient& watcher = Connected("watcher");
    PumpAll();
    ASSERT_TRUE(a.CreateRoom("old", {}));
    ASSERT_TRUE(b.CreateRoom("elsewhere", {}, Lobby{"games"}));
    RoomOptions hidden;
    hidden.isVisible = false;
    ASSERT_TRUE(c.CreateRoom("hidden", hidden));
    PumpAll();

    // Three rooms exist by now, but the first list holds only "old": "elsewhere" was made in the
    // lobby "games" and "hidden" is invisible. An entry reads as name, colon, player count.
    ASSERT_TRUE(watcher.JoinLobby());
    EXPECT_FALSE(watcher.InLobby()) << "in the lobby once heard";
    watcher.Pump();
    EXPECT_TRUE(watcher.InLobby());
    EXPECT_THAT(Recorder(watcher).TakeLines(), ElementsAre("ConnectedToMaster", "RoomList old:1"));

    // Deltas: one entry per change, and only of this lobby's visible rooms.
    RoomClient& d = Connected("d");
    RoomClient& e = Connected("e");
    RoomClient& f = Connected("f");
    RoomClient& g = Connected("g");
    PumpAll();
    ASSERT_TRUE(d.CreateRoom("new", {}));
    ASSERT_TRUE(e.JoinRoom("new"));
    RoomOptions closed;
    closed.isOpen = false;
    ASSERT_TRUE(f.CreateRoom("shut", closed));
    ASSERT_TRUE(g.JoinRoom("hidden"));
    PumpAll();
    // Each change is a callback of its own and they are not merged: "new" is listed with 1 player
    // when made and again with 2 when e joins. g entering "hidden" adds nothing, while a closed
    // room is still listed.
    EXPECT_THAT(Recorder(watcher).TakeLines(), ElementsAre("RoomList new:1", "RoomList new:2", "RoomList shut:1"));
    EXPECT_FALSE(Recorder(watcher).roomList.back().isOpen) << "a closed room's entry says so";

    ASSERT_TRUE(e.LeaveRoom());
    ASSERT_TRUE(c.LeaveRoom());  // the hidden room goes without an entry
    ASSERT_TRUE(g.LeaveRoom());
    ASSERT_TRUE(b.LeaveRoom());  // so does the other lobby's room
    ASSERT_TRUE(a.LeaveRoom());
    // Only the watcher is pumped, so a leave takes effect in the service at the call and not at
    // the leaver's next pump. "new" drops from 2 to 1 because d stays; "old" loses its last player
    // and is sent once more with 0, marked as removed.
    watcher.Pump();
    EXPECT_THAT(Recorder(watcher).TakeLines(), ElementsAre("RoomList new:1", "RoomList old:0(removed)"));
    EXPECT_TRUE(Recorder(watcher).roomList.back().removedFromList);
}

TEST_F(RoomTest, AFailedRandomJoinFromALobbyStaysInTheLobby) {
    RoomClient& watcher = Connected("watcher");
    RoomClient& a = Connected("a");
    PumpAll();
    ASSERT_TRUE(watcher.JoinLobby());
    watcher.Pump();
    // No room exists yet, so the first list is an empty "RoomList" line and the random join finds
    // nothing. The entry for "later" afterwards shows that the watcher still receives lobby
    // changes, beyond what InLobby() says.
    ASSERT_TRUE(watcher.JoinRandomRoom());
    watcher.Pump();
    EXPECT_TRUE(watcher.InLobby());
    ASSERT_TRUE(a.CreateRoom("later", {}));
    watcher.Pump();
    EXPECT_THAT(Recorder(watcher).lines,
                ElementsAre("ConnectedToMaster", "RoomList", "JoinRandomFailed 32760", "RoomList later:1"));
}

// ---- Rooms -----------------------------------------------------------------

TEST_F(RoomTest, JoinOrCreateMakesTheRoomOnceAndListsPlayersInActorOrder) {
    RoomClient& a = Connected("a");
    RoomClient& b = Connected("b");
    RoomClient& c = Connected("c");
    RoomClient& d = Connected("d");
    PumpAll();
    ASSERT_TRUE(a.JoinOrCreateRoom("pair", {}));
    a.Pump();
    // The room exists by now, so b and then c only join: they hear JoinedRoom without the
    // CreatedRoom that a heard before it.
    ASSERT_TRUE(b.JoinOrCreateRoom("pair", {}));
    b.Pump();
    ASSERT_TRUE(c.JoinOrCreateRoom("pair", {}));
    PumpAll();
    EXPECT_THAT(Recorder(a).lines,
                ElementsAre("ConnectedToMaster", "CreatedRoom", "JoinedRoom", "PlayerEntered #2", "PlayerEntered #3"));
    EXPECT_THAT(Recorder(b).lines, ElementsAre("ConnectedToMaster", "JoinedRoom", "PlayerEntered #3"));
    EXPECT_EQ(b.CurrentRoom()->Name(), "pair");

    // A leaver's number is not given again: the next one is 4, listed last.
    ASSERT_TRUE(b.LeaveRoom());
    ASSERT_TRUE(d.JoinRoom("pair"));
    PumpAll();
    for (RoomClient* client : {&a, &c, &d}) {
        SCOPED_TRACE(client->Label());
        EXPECT_THAT(Actors(*client), ElementsAre(1, 3, 4));
    }
    EXPECT_TRUE(d.CurrentRoom()->Players().back()->IsLocal());
    EXPECT_FALSE(d.CurrentRoom()->Players().front()->IsLocal());
}

TEST_F(RoomTest, AnUnnamedRoomIsNamedByTheService) {
    RoomClient& a = Connected("a");
    RoomClient& b = Connected("b");
    RoomClient& c = Connected("c");
    PumpAll();
    ASSERT_TRUE(a.CreateRoom("", {}));
    ASSERT_TRUE(b.CreateRoom("", {}));
    PumpAll();
    const std::string name = a.CurrentRoom()->Name();
    EXPECT_FALSE(name.empty());
    EXPECT_NE(b.CurrentRoom()->Name(), name);
    EXPECT_THAT(Recorder(b).lines, ElementsAre("ConnectedToMaster", "CreatedRoom", "JoinedRoom"));

    // The generated name works like a chosen one: another client can join by it, and a then counts
    // two players.
    ASSERT_TRUE(c.JoinRoom(name));
    PumpAll();
    EXPECT_EQ(a.CurrentRoom()->PlayerCount(), 2);
}

TEST_F(RoomTest, TheRoomOptionsAreWhatAJoinerSees) {
    RoomClient& host = Connected("host");
    RoomClient& guest = Connected("guest");
    PumpAll();
    RoomOptions options;
    options.isVisible = false;
    options.maxPlayers = 3;
    // One text and one 32-bit number, so that both kinds of value are seen to reach the joiner
    // with their type kept.
    options.customRoomProperties = {{"mode", "quiz"}, {"round", std::int32_t{2}}};
    ASSERT_TRUE(host.CreateRoom("quiz", options));
    host.Pump();
    // An invisible room is still joined by its name.
    ASSERT_TRUE(guest.JoinRoom("quiz"));
    guest.Pump();
    const realtime::Room& room = *guest.CurrentRoom();
    EXPECT_EQ(room.Name(), "quiz");
    EXPECT_EQ(room.MaxPlayers(), 3);
    EXPECT_TRUE(room.IsOpen());
    EXPECT_FALSE(room.IsVisible());
    EXPECT_EQ(room.CustomProperties().at("mode"), realtime::Value("quiz"));
    EXPECT_EQ(room.CustomProperties().at("round"), realtime::Value(std::int32_t{2}));
    EXPECT_EQ(room.MasterClientId(), 1);
}

TEST_F(RoomTest, MaxPlayersZeroSetsNoLimit) {
    RoomClient& host = Connected("host");
    host.Pump();
    ASSERT_TRUE(host.CreateRoom("open", WithMax(0)));
    host.Pump();
    // Eight guests and the host make nine. Taking 0 as a real limit would refuse the very first
    // guest.
    for (int i = 0; i < 8; ++i) {
        RoomClient& guest = Connected("guest" + std::to_string(i));
        guest.Pump();
        ASSERT_TRUE(guest.JoinRoom("open"));
        guest.Pump();
        EXPECT_TRUE(guest.InRoom()) << guest.Label();
    }
    // The host has not been pumped since the guests came, so it must hear their entries before its
    // own count is right.
    host.Pump();
    EXPECT_EQ(host.CurrentRoom()->PlayerCount(), 9);
}

TEST_F(RoomTest, WithBroadcastTheWriterHearsItsOwnRoomChangeBack) {
    struct Case {
        const char* name;
        bool broadcast;
        std::vector<std::string> writerHears;
    };
    const std::vector<Case> cases = {
        {"broadcast: the writer hears it back", true, {"RoomProperties k=1"}},
        {"no broadcast: only the others hear it", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one service, and the first case's room is still there during the
        // second. Separate room names and user ids keep them from meeting.
        const std::string roomName = c.broadcast ? "loud" : "quiet";
        RoomClient& writer = Connected("writer-" + roomName);
        RoomClient& other = Connected("other-" + roomName);
        PumpAll();
        RoomOptions options;
        options.broadcastPropsChangeToAll = c.broadcast;
        ASSERT_TRUE(writer.CreateRoom(roomName, options));
        writer.Pump();
        ASSERT_TRUE(other.JoinRoom(roomName));
        PumpAll();
        Recorder(writer).TakeLines();
        Recorder(other).TakeLines();

        ASSERT_TRUE(writer.CurrentRoom()->SetCustomProperties({{"k", std::int32_t{1}}}));
        // The writer's own copy changes at the call, before any pump and in both cases. The option
        // decides only whether the writer also gets the callback.
        EXPECT_EQ(writer.CurrentRoom()->CustomProperties().at("k"), realtime::Value(std::int32_t{1}));
        PumpAll();
        EXPECT_EQ(Recorder(writer).TakeLines(), c.writerHears);
        EXPECT_THAT(Recorder(other).TakeLines(), ElementsAre("RoomProperties k=1"));
    }
}

TEST_F(RoomTest, LeavingARoomGoesBackToTheMaster) {
    RoomClient& a = Connected("a");
    RoomClient& b = Connected("b");
    PumpAll();
    // Connected but in no room: the call is refused on the spot with false and a logged error, and
    // leaves no state behind that would hinder the join below.
    EXPECT_FALSE(a.LeaveRoom());
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "Realtime a: LeaveRoom is not possible outside a room."));
    ASSERT_TRUE(a.JoinOrCreateRoom("r", {}));
    a.Pump();
    ASSERT_TRUE(b.JoinRoom("r"));
    PumpAll();
    Recorder(a).TakeLines();
    Recorder(b).TakeLines();

    ASSERT_TRUE(b.LeaveRoom());
    PumpAll();
    EXPECT_THAT(Recorder(b).TakeLines(), ElementsAre("LeftRoom", "ConnectedToMaster"));
    EXPECT_THAT(Recorder(a).TakeLines(), ElementsAre("PlayerLeft #2"));
    EXPECT_EQ(b.CurrentRoom(), nullptr);
    EXPECT_TRUE(b.IsConnectedAndReady());
    // On the master again: it matchmakes as before.
    ASSERT_TRUE(b.JoinRoom("r"));
    PumpAll();
    EXPECT_THAT(Recorder(b).TakeLines(), ElementsAre("JoinedRoom"));
    // b was actor 2 before; coming back counts as a new entry and takes the next number, 3.
    EXPECT_EQ(b.LocalPlayer().ActorNumber(), 3);
}

// ---- Failures --------------------------------------------------------------

struct FailureCase {
    const char* name;
    // The host, already in room "r" (made by the case), and the joiner's user id.
    std::function<void(RoomClient& host)> makeRoom;
    std::string joinerId;
    // Returns what the request itself returned, which the test requires to be true. The failure
    // under test arrives later as a callback, not as this result.
    std::function<bool(RoomClient& joiner)> attempt;
    // The named constant and the literal number are held side by side and compared, so a changed
    // constant fails the test even if the service uses the same constant.
    short code;
    int wireCode;
    // Joined with the wire code to form the expected line, for example "JoinRoomFailed" and 32758
    // give "JoinRoomFailed 32758".
    const char* callback;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of FailureCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class RoomJoinFailureTest : public RoomTest, public ::testing::WithParamInterface<FailureCase> {};

// Both recorders are emptied just before the attempt, so the joiner must hear exactly one line and
// the host none. Afterwards the joiner has to be fully back outside: state ConnectedToMaster, no
// room, and actor number -1, the value a player has while in no room.
TEST_P(RoomJoinFailureTest, FailsWithItsCodeAndGoesBackToTheMaster) {
    const FailureCase& c = GetParam();
    RoomClient& host = Connected("host");
    RoomClient& joiner = Connected(c.joinerId);
    PumpAll();
    c.makeRoom(host);
    host.Pump();
    Recorder(host).TakeLines();
    Recorder(joiner).TakeLines();

    ASSERT_TRUE(c.attempt(joiner));
    PumpAll();
    EXPECT_EQ(c.code, c.wireCode);
    EXPECT_THAT(Recorder(joiner).TakeLines(), ElementsAre(std::string(c.callback) + " " + std::to_string(c.wireCode)));
    EXPECT_EQ(realtime::ToString(joiner.State()), std::string("ConnectedToMaster"));
    EXPECT_EQ(joiner.CurrentRoom(), nullptr);
    EXPECT_EQ(joiner.LocalPlayer().ActorNumber(), -1);
    EXPECT_THAT(Recorder(host).TakeLines(), IsEmpty()) << "the room heard nothing of it";
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper. The
// test body that called it carries on, with the failure recorded.
void MakeRoom(RoomClient& host, const RoomOptions& options) {
    ASSERT_TRUE(host.CreateRoom("r", options));
}

RoomOptions Closed() {
    RoomOptions options;
    options.isOpen = false;
    return options;
}

// The generator at the end turns each case's name into part of the test's name, so names must be
// unique and free of spaces and punctuation. JoinOrCreateRoom on a full room reports
// JoinRoomFailed and not CreateRoomFailed, because the room already exists and only the join can
// fail.
INSTANTIATE_TEST_SUITE_P(
    Codes, RoomJoinFailureTest,
    ::testing::Values(
        FailureCase{"NoSuchRoom", [](RoomClient& host) { MakeRoom(host, {}); }, "guest",
                    [](RoomClient& j) { return j.JoinRoom("elsewhere"); }, ErrorCode::kNoSuchRoom, 32758,
                    "JoinRoomFailed"},
        FailureCase{"RoomFull", [](RoomClient& host) { MakeRoom(host, WithMax(1)); }, "guest",
                    [](RoomClient& j) { return j.JoinRoom("r"); }, ErrorCode::kRoomFull, 32765, "JoinRoomFailed"},
        FailureCase{"JoinOrCreateIntoAFullRoom", [](RoomClient& host) { MakeRoom(host, WithMax(1)); }, "guest",
                    [](RoomClient& j) { return j.JoinOrCreateRoom("r", {}); }, ErrorCode::kRoomFull, 32765,
                    "JoinRoomFailed"},
        FailureCase{"RoomClosed", [](RoomClient& host) { MakeRoom(host, Closed()); }, "guest",
                    [](RoomClient& j) { return j.JoinRoom("r"); }, ErrorCode::kRoomClosed, 32764, "JoinRoomFailed"},
        FailureCase{"NoRandomMatchWhenTheOnlyRoomIsClosed", [](RoomClient& host) { MakeRoom(host, Closed()); }, "guest",
                    [](RoomClient& j) { return j.JoinRandomRoom(); }, ErrorCode::kNoRandomMatch, 32760,
                    "JoinRandomFailed"},
        FailureCase{"NoRandomMatchWithoutSlotsForTheExpectedUsers",
                    [](RoomClient& host) { MakeRoom(host, WithMax(3)); }, "guest",
                    [](RoomClient& j) {
                        // The host holds one of three slots, which leaves two. The joiner with x
                        // and y needs three, so even the one open room is no match.
                        return j.JoinRandomRoom({}, {"x", "y"});
                    },
                    ErrorCode::kNoRandomMatch, 32760, "JoinRandomFailed"},
        // The same user on a second device: its id is already in the room.
        FailureCase{"UserAlreadyIn", [](RoomClient& host) { MakeRoom(host, {}); }, "host",
                    [](RoomClient& j) { return j.JoinRoom("r"); }, ErrorCode::kUserAlreadyIn, 32746, "JoinRoomFailed"},
        FailureCase{"NameTaken", [](RoomClient& host) { MakeRoom(host, {}); }, "guest",
                    [](RoomClient& j) { return j.CreateRoom("r", {}); }, ErrorCode::kRoomNameTaken, 32766,
                    "CreateRoomFailed"},
        FailureCase{"CreationWithMoreExpectedUsersThanSlots", [](RoomClient& host) { MakeRoom(host, {}); }, "guest",
                    [](RoomClient& j) {
                        // The creator with x and y needs three places and the room would have two,
                        // so no room is made. The code is the one for a full room, but it comes
                        // through the creation callback. The host's room "r" plays no part.
                        return j.CreateRoom("small", WithMax(2), {}, {"x", "y"});
                    },
                    ErrorCode::kRoomFull, 32765, "CreateRoomFailed"}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- The fill-room choice --------------------------------------------------

struct RoomPlan {
    RoomPlan(std::string name, int players, int maxPlayers)
        : name(std::move(name)), players(players), maxPlayers(maxPlayers) {}
    // This and the three methods below return a changed copy and leave the original alone, so a
    // table entry can be built in a single expression and the changes can be chained.
    RoomPlan Closed() const {
        RoomPlan plan = *this;
        plan.isOpen = false;
        return plan;
    }
    RoomPlan Hidden() const {
        RoomPlan plan = *this;
        plan.isVisible = false;
        return plan;
    }
    RoomPlan In(std::string lobbyName) const {
        RoomPlan plan = *this;
        plan.lobby = std::move(lobbyName);
        return plan;
    }
    RoomPlan Expecting(std::vector<std::string> userIds) const {
        RoomPlan plan = *this;
        plan.expectedUsers = std::move(userIds);
        return plan;
    }

    std::string name;
    // Counts the creator: 1 means the creator alone, and 3 means that two more clients join.
    int players;
    // 0 sets no limit, as in RoomOptions.
    int maxPlayers;
    bool isOpen = true;
    bool isVisible = true;
    std::string lobby;
    // User ids for whom the room keeps slots from its creation on.
    std::vector<std::string> expectedUsers;
};

struct FillCase {
    const char* name;
    // Made in this order, each filled to its player count.
    std::vector<RoomPlan> rooms;
    // Matters where a slot is reserved: the same room "kept" refuses "me" but takes "zoe".
    std::string joinerId;
    std::string lobby;
    std::vector<std::string> expectedUsers;
    // Empty: no match.
    std::string chosen;
};

// Gives GoogleTest a readable name for a failing case, by the same lookup as the PrintTo above.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class RoomFillTest : public RoomTest, public ::testing::WithParamInterface<FillCase> {};

// Builds the planned rooms one by one, pumping each client before the next acts, so that the order
// of creation is fixed; the case of equally full rooms depends on it. Only then does the joiner
// connect and make one random join.
TEST_P(RoomFillTest, ARandomJoinTakesTheFullestOpenVisibleRoomWithSpace) {
    const FillCase& c = GetParam();
    for (const RoomPlan& plan : c.rooms) {
        RoomClient& creator = Connected(plan.name + "-1");
        creator.Pump();
        RoomOptions options;
        options.maxPlayers = plan.maxPlayers;
        options.isOpen = plan.isOpen;
        options.isVisible = plan.isVisible;
        ASSERT_TRUE(creator.CreateRoom(plan.name, options, Lobby{plan.lobby}, plan.expectedUsers));
        creator.Pump();
        // Starts at 2 because the creator is already inside: with 3 players, "three-2" and
        // "three-3" join. They come in by name, which works for hidden rooms and those of another
        // lobby but not for closed ones, so a closed plan must keep to 1 player. A plan with
        // reserved slots needs enough further slots for its fillers.
        for (int i = 2; i <= plan.players; ++i) {
            RoomClient& filler = Connected(plan.name + "-" + std::to_string(i));
            filler.Pump();
            ASSERT_TRUE(filler.JoinRoom(plan.name));
            filler.Pump();
            ASSERT_TRUE(filler.InRoom()) << filler.Label();
        }
    }

    RoomClient& joiner = Connected(c.joinerId);
    joiner.Pump();
    ASSERT_TRUE(joiner.JoinRandomRoom(Lobby{c.lobby}, c.expectedUsers));
    joiner.Pump();
    // With no match expected, the whole record is checked: the connection, then the one failure.
    if (c.chosen.empty()) {
        EXPECT_THAT(Recorder(joiner).lines, ElementsAre("ConnectedToMaster", "JoinRandomFailed 32760"));
        return;
    }
    ASSERT_TRUE(joiner.InRoom());
    EXPECT_EQ(joiner.CurrentRoom()->Name(), c.chosen);
    // The random join must also leave its own reservations in the chosen room, not merely find one
    // with enough space.
    for (const std::string& id : c.expectedUsers) {
        EXPECT_THAT(joiner.CurrentRoom()->ExpectedUsers(), ::testing::Contains(id)) << "a slot is kept for " << id;
    }
}

// In the first case the rooms hold 1, 3 and 2 players, so the winner is neither the first nor the
// last made. "tight" at 2 of 3 has one slot left, but "me" and "friend" need two, so the emptier
// "roomy" wins. "kept" has 1 player and 1 reservation, which fill its 2 slots for anyone but
// "zoe". "unlimited" wins with 2 players against 1, so having no limit does not put a room behind
// the others.
INSTANTIATE_TEST_SUITE_P(
    FillRoom, RoomFillTest,
    ::testing::Values(
        FillCase{"TheFullestRoom",
                 {RoomPlan("one", 1, 4), RoomPlan("three", 3, 4), RoomPlan("two", 2, 4)},
                 "me",
                 "",
                 {},
                 "three"},
        FillCase{
            "OfEquallyFullRoomsTheOldest", {RoomPlan("first", 2, 4), RoomPlan("second", 2, 4)}, "me", "", {}, "first"},
        FillCase{"AFullRoomIsPassedOver", {RoomPlan("small", 1, 4), RoomPlan("full", 2, 2)}, "me", "", {}, "small"},
        FillCase{
            "AClosedRoomIsPassedOver", {RoomPlan("shut", 1, 4).Closed(), RoomPlan("open", 1, 4)}, "me", "", {}, "open"},
        FillCase{"AnInvisibleRoomIsPassedOver",
                 {RoomPlan("hidden", 2, 4).Hidden(), RoomPlan("shown", 1, 4)},
                 "me",
                 "",
                 {},
                 "shown"},
        FillCase{"ARoomWithoutALimitHasSpace",
                 {RoomPlan("limited", 1, 3), RoomPlan("unlimited", 2, 0)},
                 "me",
                 "",
                 {},
                 "unlimited"},
        FillCase{"AnotherLobbysRoomIsPassedOver",
                 {RoomPlan("games", 2, 4).In("games"), RoomPlan("plain", 1, 4)},
                 "me",
                 "",
                 {},
                 "plain"},
        FillCase{"ANamedLobbySeesOnlyItsRooms",
                 {RoomPlan("games", 1, 4).In("games"), RoomPlan("plain", 2, 4)},
                 "me",
                 "games",
                 {},
                 "games"},
        FillCase{"ARoomWithoutASlotPerExpectedUserIsPassedOver",
                 {RoomPlan("roomy", 1, 4), RoomPlan("tight", 2, 3)},
                 "me",
                 "",
                 {"friend"},
                 "roomy"},
        FillCase{"NoRoomHasSlotsForTheExpectedUsers", {RoomPlan("tight", 2, 3)}, "me", "", {"friend", "other"}, ""},
        FillCase{"AReservedSlotIsTakenForOthers",
                 {RoomPlan("kept", 1, 2).Expecting({"zoe"}), RoomPlan("free", 1, 4)},
                 "me",
                 "",
                 {},
                 "free"},
        FillCase{"AReservedSlotIsFreeForItsUser", {RoomPlan("kept", 1, 2).Expecting({"zoe"})}, "zoe", "", {}, "kept"},
        FillCase{"NoOpenRoomAtAll", {RoomPlan("shut", 1, 4).Closed()}, "me", "", {}, ""}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Expected users --------------------------------------------------------

TEST_F(RoomTest, AnExpectedUsersSlotIsTakenForOthersAndFreeForItsUser) {
    RoomClient& host = Connected("host");
    RoomClient& bob = Connected("bob");
    RoomClient& zoe = Connected("zoe");
    PumpAll();
    ASSERT_TRUE(host.CreateRoom("pair", WithMax(2), {}, {"zoe"}));
    host.Pump();
    EXPECT_THAT(host.CurrentRoom()->ExpectedUsers(), ElementsAre("zoe"));

    // The host and zoe's reservation fill both slots, though only one player is inside. bob is
    // refused by name as well as at random, with a different code for each: 32765 for the full
    // room, 32760 for no match.
    ASSERT_TRUE(bob.JoinRoom("pair"));
    bob.Pump();
    ASSERT_TRUE(bob.JoinRandomRoom());
    bob.Pump();
    EXPECT_THAT(Recorder(bob).lines,
                ElementsAre("ConnectedToMaster", "JoinRoomFailed 32765", "JoinRandomFailed 32760"));

    // zoe takes the slot kept for her, so she is not counted a second time: 1 player and 1
    // reservation become 2 players.
    ASSERT_TRUE(zoe.JoinRoom("pair"));
    PumpAll();
    EXPECT_TRUE(zoe.InRoom());
    EXPECT_THAT(zoe.CurrentRoom()->ExpectedUsers(), ElementsAre("zoe")) << "listed after its user came";
    EXPECT_THAT(host.CurrentRoom()->ExpectedUsers(), ElementsAre("zoe"));
}

TEST_F(RoomTest, ARandomJoinReservesASlotForEachExpectedUser) {
    RoomClient& host = Connected("host");
    RoomClient& bob = Connected("bob");
    RoomClient& cid = Connected("cid");
    RoomClient& zoe = Connected("zoe");
    PumpAll();
    ASSERT_TRUE(host.CreateRoom("r", WithMax(3)));
    host.Pump();

    // One of three slots is used, and bob with zoe needs the other two, so the match just fits.
    ASSERT_TRUE(bob.JoinRandomRoom({}, {"zoe"}));
    bob.Pump();
    ASSERT_TRUE(bob.InRoom());
    EXPECT_THAT(bob.CurrentRoom()->ExpectedUsers(), ElementsAre("zoe"));
    EXPECT_THAT(host.CurrentRoom()->ExpectedUsers(), IsEmpty()) << "not before the host pumps";
    host.Pump();
    EXPECT_THAT(host.CurrentRoom()->ExpectedUsers(), ElementsAre("zoe"));

    // Two players and zoe's slot fill the three.
    ASSERT_TRUE(cid.JoinRandomRoom());
    cid.Pump();
    EXPECT_THAT(Recorder(cid).lines, ElementsAre("ConnectedToMaster", "JoinRandomFailed 32760"));
    // The same request that failed for cid succeeds here, because the remaining slot is reserved
    // under this user's id.
    ASSERT_TRUE(zoe.JoinRandomRoom());
    zoe.Pump();
    EXPECT_EQ(zoe.CurrentRoom()->Name(), "r");
}

TEST_F(RoomTest, TheRoomSetsItsLimitAndExpectedUsers) {
    RoomClient& host = Connected("host");
    RoomClient& bob = Connected("bob");
    RoomClient& cid = Connected("cid");
    RoomClient& zoe = Connected("zoe");
    PumpAll();
    ASSERT_TRUE(host.CreateRoom("s", WithMax(2)));
    host.Pump();
    ASSERT_TRUE(bob.JoinRoom("s"));
    PumpAll();
    // The room is at 2 of 2, so this attempt is the first of cid's two refusals in the record
    // checked at the end.
    ASSERT_TRUE(cid.JoinRoom("s"));
    cid.Pump();

    // Setters act on the host's copy at once and on the service without a pump of the host.
    // Raising the limit to 3 and reserving for zoe leaves no free slot for anyone else.
    ASSERT_TRUE(host.CurrentRoom()->SetMaxPlayers(3));
    ASSERT_TRUE(host.CurrentRoom()->SetExpectedUsers({"zoe"}));
    EXPECT_EQ(host.CurrentRoom()->MaxPlayers(), 3) << "the writer sees it at once";
    EXPECT_THAT(host.CurrentRoom()->ExpectedUsers(), ElementsAre("zoe"));
    EXPECT_EQ(bob.CurrentRoom()->MaxPlayers(), 2) << "the others when pumped";
    bob.Pump();
    EXPECT_EQ(bob.CurrentRoom()->MaxPlayers(), 3);
    EXPECT_THAT(bob.CurrentRoom()->ExpectedUsers(), ElementsAre("zoe"));

    // The new slot is zoe's.
    ASSERT_TRUE(cid.JoinRoom("s"));
    cid.Pump();
    // zoe comes in as the third player of three, so the room is full again when the limit is
    // lifted below.
    ASSERT_TRUE(zoe.JoinRoom("s"));
    zoe.Pump();
    EXPECT_TRUE(zoe.InRoom());

    // With the limit gone, cid's third attempt succeeds as the fourth player. Its record therefore
    // holds two refusals and then one join.
    ASSERT_TRUE(host.CurrentRoom()->SetMaxPlayers(0));
    ASSERT_TRUE(cid.JoinRoom("s"));
    cid.Pump();
    EXPECT_THAT(Recorder(cid).lines,
                ElementsAre("ConnectedToMaster", "JoinRoomFailed 32765", "JoinRoomFailed 32765", "JoinedRoom"));
    EXPECT_EQ(cid.CurrentRoom()->MaxPlayers(), 0);
}

// ---- Names, regions and versions ---------------------------------------------

class RoomTwoRegionsTest : public RoomTest {
protected:
    // Gives the fixture two regions, so that tests can place clients in "us" or "eu" through the
    // second argument of Connected.
    ServiceSettings Settings() const override {
        ServiceSettings settings;
        settings.regions = {{"us", 10, ""}, {"eu", 30, ""}};
        return settings;
    }
    // The version has to be set between making the client and connecting it, since connecting
    // reads the settings. The client comes back unpumped: it is not ready for requests until the
    // caller pumps it.
    RoomClient& ConnectedWithVersion(const std::string& userId, const std::string& version) {
        RoomClient& client = Make(userId);
        client.settings.appVersion = version;
        client.ConnectUsingSettings(*service);
        return client;
    }
};

TEST_F(RoomTwoRegionsTest, ANameIsOneRoomPerRegionAndVersionWhateverTheLobby) {
    RoomClient& a = Connected("a", "us");
    RoomClient& b = Connected("b", "us");
    RoomClient& c = Connected("c", "eu");
    RoomClient& d = ConnectedWithVersion("d", "2");
    RoomClient& e = Connected("e", "us");
    PumpAll();
    ASSERT_TRUE(a.CreateRoom("plaza", {}, Lobby{"games"}));
    a.Pump();

    // Another lobby does not make another name.
    ASSERT_TRUE(b.CreateRoom("plaza", {}));
    b.Pump();
    ASSERT_TRUE(b.JoinRoom("plaza"));
    b.Pump();
    EXPECT_THAT(Recorder(b).lines, ElementsAre("ConnectedToMaster", "CreateRoomFailed 32766", "JoinedRoom"));
    EXPECT_EQ(b.CurrentRoom()->PlayerCount(), 2);

    // Another region has a room of its own under the name; another version meets neither.
    ASSERT_TRUE(c.JoinOrCreateRoom("plaza", {}));
    c.Pump();
    ASSERT_TRUE(d.JoinRoom("plaza"));
    d.Pump();
    EXPECT_THAT(Recorder(c).lines, ElementsAre("ConnectedToMaster", "CreatedRoom", "JoinedRoom"));
    EXPECT_EQ(c.CurrentRoom()->PlayerCount(), 1);
    EXPECT_THAT(Recorder(d).lines, ElementsAre("ConnectedToMaster", "JoinRoomFailed 32758"));

    // The lobby scopes random joins: the default one has no room.
    ASSERT_TRUE(e.JoinRandomRoom());
    e.Pump();
    ASSERT_TRUE(e.JoinRandomRoom(Lobby{"games"}));
    e.Pump();
    EXPECT_THAT(Recorder(e).lines, ElementsAre("ConnectedToMaster", "JoinRandomFailed 32760", "JoinedRoom"));
    a.Pump();
    // a, b and e; c sits in the other region's room and d never got in.
    EXPECT_EQ(a.CurrentRoom()->PlayerCount(), 3);
}

TEST_F(RoomTwoRegionsTest, ALobbyListsOnlyTheRoomsOfItsRegionAndVersion) {
    RoomClient& us = Connected("us-host", "us");
    RoomClient& eu = Connected("eu-host", "eu");
    RoomClient& v2 = ConnectedWithVersion("v2-host", "2");
    RoomClient& watcher = Connected("watcher", "us");
    PumpAll();
    ASSERT_TRUE(us.CreateRoom("here", {}));
    ASSERT_TRUE(eu.CreateRoom("there", {}));
    ASSERT_TRUE(v2.CreateRoom("later", {}));
    PumpAll();
    ASSERT_TRUE(watcher.JoinLobby());
    watcher.Pump();
    // All three rooms lose their only player after the list was heard, yet the watcher gets a
    // single removal. The rooms of the other region and version are left out of the changes as
    // well as out of the first list.
    ASSERT_TRUE(eu.LeaveRoom());
    ASSERT_TRUE(v2.LeaveRoom());
    ASSERT_TRUE(us.LeaveRoom());
    watcher.Pump();
    EXPECT_THAT(Recorder(watcher).lines,
                ElementsAre("ConnectedToMaster", "RoomList here:1", "RoomList here:0(removed)"));
}

TEST_F(RoomTest, AUserRejoinsOnlyAfterItsOldActorTimedOut) {
    RoomClient& ann = Connected("ann");
    RoomClient& bob = Connected("bob");
    PumpAll();
    ASSERT_TRUE(bob.CreateRoom("pair", {}));
    bob.Pump();
    ASSERT_TRUE(ann.JoinRoom("pair"));
    PumpAll();

    // From here the two sides notice the loss at different times. After 11 the client has given up
    // and reports ClientTimeout, while the service still counts actor 2 as present.
    service->Cut(ann);
    RunFor(11);
    ann.Pump();
    EXPECT_TRUE(Recorder(ann).Heard("Disconnected ClientTimeout"));
    ASSERT_TRUE(ann.ConnectUsingSettings(*service));
    ann.Pump();
    // The service still holds the old actor: the same user is in the room.
    ASSERT_TRUE(ann.JoinRoom("pair"));
    // Connecting again does not take over the old actor. The join is refused with 32746 because
    // the user id is still listed in the room.
    ann.Pump();
    EXPECT_THAT(Recorder(ann).TakeLines(),
                ElementsAre("ConnectedToMaster", "JoinedRoom", "LeftRoom", "Disconnected ClientTimeout",
                            "ConnectedToMaster", "JoinRoomFailed 32746"));

    // Brings the total to 21 since the cut, by which time the service has dropped the old actor.
    // bob hears a plain PlayerLeft, and the id is free for a new join.
    RunFor(10);
    bob.Pump();
    EXPECT_THAT(Recorder(bob).TakeLines(),
                ElementsAre("ConnectedToMaster", "CreatedRoom", "JoinedRoom", "PlayerEntered #2", "PlayerLeft #2"));
    ASSERT_TRUE(ann.JoinRoom("pair"));
    PumpAll();
    EXPECT_THAT(Recorder(ann).TakeLines(), ElementsAre("JoinedRoom"));
    // A new actor and not the old one resumed: number 2 is spent, so the user comes back as 3.
    EXPECT_EQ(ann.LocalPlayer().ActorNumber(), 3);
}

// ---- Friends ---------------------------------------------------------------

TEST_F(RoomTwoRegionsTest, AFriendIsFoundWithinOneRegionAndVersionOnlyFromOutsideARoom) {
    RoomClient& ann = Connected("ann", "us");
    RoomClient& bob = Connected("bob", "us");
    RoomClient& cid = Connected("cid", "eu");
    RoomClient& dan = ConnectedWithVersion("dan", "2");
    RoomClient& eve = Connected("eve", "us");
    RoomClient& me = Connected("me", "us");
    PumpAll();
    ASSERT_TRUE(ann.CreateRoom("pair", {}));
    ASSERT_TRUE(cid.CreateRoom("pair", {}));
    ASSERT_TRUE(dan.CreateRoom("pair", {}));
    ASSERT_TRUE(eve.JoinLobby());
    PumpAll();
    Recorder(me).TakeLines();

    // Covers each kind of answer. ann is in a room, so its name follows; bob and eve are online
    // without one, eve being only in a lobby. cid and dan are connected and in rooms of the same
    // name, but in another region or version, so they look just like zed, who never connected.
    ASSERT_TRUE(me.FindFriends({"ann", "bob", "cid", "dan", "eve", "zed"}));
    EXPECT_THAT(Recorder(me).lines, ElementsAre("ConnectedToMaster")) << "the answer comes with the pump";
    me.Pump();
    EXPECT_THAT(Recorder(me).TakeLines(),
                ElementsAre("Friends ann:online@pair bob:online cid:offline dan:offline eve:online zed:offline"));

    // The answer follows where they are now.
    ASSERT_TRUE(eve.JoinRoom("pair"));
    ASSERT_TRUE(ann.LeaveRoom());
    bob.Disconnect();
    ASSERT_TRUE(me.JoinLobby());
    me.Pump();
    ASSERT_TRUE(me.FindFriends({"ann", "bob", "eve"}));
    me.Pump();
    EXPECT_THAT(Recorder(me).TakeLines(),
                ElementsAre("RoomList pair:1", "Friends ann:online bob:offline eve:online@pair"));

    // Not from inside a room.
    ASSERT_TRUE(me.JoinRoom("pair"));
    me.Pump();
    EXPECT_FALSE(me.FindFriends({"ann"}));
    EXPECT_TRUE(
        log->Has(engine::LogLevel::Error, "Realtime me: FindFriends is possible only while connected outside a room."));
    // The refused call must leave nothing behind: this pump brings no Friends line, and the record
    // holds only the join.
    me.Pump();
    EXPECT_THAT(Recorder(me).TakeLines(), ElementsAre("JoinedRoom"));
}

TEST_F(RoomTwoRegionsTest, NoLookUpBeforeTheConnectionIsHeard) {
    RoomClient& me = Make("me");
    EXPECT_FALSE(me.FindFriends({"ann"}));
    ASSERT_TRUE(me.ConnectUsingSettings(*service));
    // Having called ConnectUsingSettings is not enough. The same request is refused until the pump
    // has delivered ConnectedToMaster, and accepted right after it. No client "ann" exists here,
    // so the answer is offline.
    EXPECT_FALSE(me.FindFriends({"ann"}));
    me.Pump();
    EXPECT_TRUE(me.FindFriends({"ann"}));
    me.Pump();
    EXPECT_THAT(Recorder(me).lines, ElementsAre("ConnectedToMaster", "Friends ann:offline"));
}

}  // namespace
