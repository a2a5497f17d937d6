/*
 * Runs room clients against a room service made inside the test and checks what a client knows of
 * its own connection: region, user id, state and callbacks. A request such as
 * ConnectUsingSettings() or JoinRoom() returns at once, and its outcome shows after that client's
 * Pump(), so the tests alternate request, pump and check. The fixture owns the service, and some
 * tests reset or replace it midway. A recorder's lines hold everything heard so far, while
 * TakeLines() gives what came since it was last called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Preferences.h"
#include "platform/realtime/Network.h"
#include "support/RoomFixture.h"

namespace {

using realtime::ClientState;
using realtime::DisconnectCause;
using realtime::RoomClient;
using realtime::RoomOptions;
using realtime::RoomService;
using realtime::ServiceSettings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::RoomTest;

// Comparing the state as text makes a failed expectation print the state's name.
std::string StateOf(const RoomClient& client) {
    return realtime::ToString(client.State());
}

// Three regions: "us" and "asia" tie for the lowest ping, "us" comes first
// and is reported with a suffix.
class RoomRegionsTest : public RoomTest {
protected:
    ServiceSettings Settings() const override {
        ServiceSettings settings;
        settings.regions = {{"eu", 40, ""}, {"us", 20, "/*"}, {"asia", 20, ""}};
        return settings;
    }

    // A second service whose pings make "eu" the best, replacing the first.
    void ReplaceServiceWithEuBest() {
        // The old service is gone before the new one exists, so the two never overlap. Callers
        // disconnect their client and pump it first, because losing the service while connected is
        // itself heard as a disconnect.
        service.reset();
        ServiceSettings settings;
        settings.regions = {{"eu", 10, ""}, {"us", 90, "/*"}};
        service = std::make_unique<RoomService>(settings);
    }
};

// The user id and the room name are built from the region, so the four cases don't meet. The
// region is checked before the first pump, after it, after a room has been entered and left, and
// after the disconnect.
TEST_F(RoomRegionsTest, AFixedRegionOrTheBestOneIsConnectedAndReportedWithItsSuffix) {
    struct Case {
        const char* name;
        std::string fixedRegion;
        std::string cloudRegion;
    };
    const std::vector<Case> cases = {
        {"a fixed region is used as given", "eu", "eu"},
        {"a fixed region is reported with its suffix", "us", "us/*"},
        {"no fixed region takes the lowest ping, the first of equals", "", "us/*"},
        {"a fixed region need not be the best", "asia", "asia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomClient& client = Connected("u-" + c.fixedRegion, c.fixedRegion);
        EXPECT_EQ(client.CloudRegion(), "") << "the region is heard with the connection";
        client.Pump();
        EXPECT_EQ(client.CloudRegion(), c.cloudRegion);
        // This is the client's first pump, so the one line shows that the region came together
        // with the connect callback and not with a later one.
        EXPECT_THAT(Recorder(client).lines, ElementsAre("ConnectedToMaster"));
        // The region's text survives a round trip through a room.
        ASSERT_TRUE(client.JoinOrCreateRoom("room-" + c.fixedRegion, {}));
        client.Pump();
        // Leaving a room brings the client back to the master with a second ConnectedToMaster. The
        // region has to survive that step as well.
        ASSERT_TRUE(client.LeaveRoom());
        client.Pump();
        EXPECT_EQ(client.CloudRegion(), c.cloudRegion);
        client.Disconnect();
        client.Pump();
        // The region belongs to the connection: a disconnected client reports none, even if it was
        // given a fixed one.
        EXPECT_EQ(client.CloudRegion(), "");
    }
}

// Connects the same client three times: first to measure "us", then against pings that favour "eu"
// to show the memory wins, and last after clearing the memory.
TEST_F(RoomRegionsTest, TheBestRegionIsRememberedUntilCleared) {
    RoomClient& client = Connected("1");
    client.Pump();
    EXPECT_EQ(client.CloudRegion(), "us/*");
    client.Disconnect();
    client.Pump();

    // Now "eu" pings best, but the measured region is kept.
    ReplaceServiceWithEuBest();
    // The service is passed again because the one used before has been destroyed.
    ASSERT_TRUE(client.ConnectUsingSettings(*service));
    client.Pump();
    EXPECT_EQ(client.CloudRegion(), "us/*");
    client.Disconnect();
    client.Pump();

    // Cleared while disconnected, so the next connect has to choose by ping: "eu" at 10 beats "us"
    // at 90.
    client.ClearBestRegion();
    ASSERT_TRUE(client.ConnectUsingSettings(*service));
    client.Pump();
    EXPECT_EQ(client.CloudRegion(), "eu");
    // A client without a preference name keeps its region in memory only.
    EXPECT_FALSE(engine::Preferences::HasKey(realtime::Network::kBestRegionPreference));
}

// This client isn't pumped by hand: running a frame brings its answers. It connects without naming
// a service, and its remembered region lives in the preferences, where the test can read it and
// overwrite it.
TEST_F(RoomRegionsTest, TheWorldsClientKeepsItsBestRegionInThePreferences) {
    RoomClient& world = realtime::Network::Client();
    ASSERT_TRUE(world.ConnectUsingSettings());
    RunFrames(1);
    EXPECT_EQ(world.CloudRegion(), "us/*");
    EXPECT_EQ(engine::Preferences::GetString(realtime::Network::kBestRegionPreference), "us");
    world.Disconnect();
    RunFrames(1);

    // What the preference holds is what the next connect uses.
    engine::Preferences::SetString(realtime::Network::kBestRegionPreference, "asia");
    // "asia" ties with "us" at 20 but stands later in the list, so measuring would pick "us".
    // Arriving in "asia" proves that the preference was read.
    ASSERT_TRUE(world.ConnectUsingSettings());
    RunFrames(1);
    EXPECT_EQ(world.CloudRegion(), "asia");
    world.Disconnect();
    RunFrames(1);

    // The key is gone right after this call, before any new connect.
    world.ClearBestRegion();
    EXPECT_FALSE(engine::Preferences::HasKey(realtime::Network::kBestRegionPreference));
    ReplaceServiceWithEuBest();
    ASSERT_TRUE(world.ConnectUsingSettings());
    RunFrames(1);
    EXPECT_EQ(world.CloudRegion(), "eu");
    // The new measurement is written back under the same key.
    EXPECT_EQ(engine::Preferences::GetString(realtime::Network::kBestRegionPreference), "eu");
}

// The host creates the room and becomes actor 1, ann joins as actor 2. Both directions are
// checked, since the host learns of ann by her arrival and ann learns of the host from the room
// she enters.
TEST_F(RoomTest, OthersSeeTheAuthenticationUserIdOnlyWhenTheRoomPublishesIt) {
    struct Case {
        const char* name;
        bool publishUserId;
        std::string seenByOthers;
    };
    const std::vector<Case> cases = {
        {"published: others see the authentication user id", true, "ann"},
        {"not published: others see none", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string roomName = c.publishUserId ? "published" : "private";
        RoomClient& host = Connected(std::string("host-") + roomName);
        RoomClient& ann = Connected("ann");
        // Both clients have to be on the master before one can create the room and the other join
        // it.
        PumpAll();
        RoomOptions options;
        options.publishUserId = c.publishUserId;
        ASSERT_TRUE(host.CreateRoom(roomName, options));
        host.Pump();
        ASSERT_TRUE(ann.JoinRoom(roomName));
        // One pump for each client: the host hears the arrival and ann hears her own join.
        // CurrentRoom() is null for ann until then.
        Pump({&host, &ann});

        EXPECT_EQ(host.CurrentRoom()->GetPlayer(2)->UserId(), c.seenByOthers) << "seen on arrival";
        // With publishing on, the host's id is compared with what the host knows of itself,
        // "host-published". With it off, the text is empty.
        EXPECT_EQ(ann.CurrentRoom()->GetPlayer(1)->UserId(), c.publishUserId ? host.LocalPlayer().UserId() : "")
            << "seen in the room a player joins";
        EXPECT_EQ(ann.LocalPlayer().UserId(), "ann") << "the own id is always known";
        // Ends both connections so that the second case starts without an earlier "ann" still
        // connected.
        ann.Disconnect();
        host.Disconnect();
        PumpAll();
    }
}

// Two clients are needed here: one could show that an id is given, but not that ids differ.
TEST_F(RoomTest, AClientWithoutAUserIdIsGivenOneOfItsOwn) {
    RoomClient& a = Make("a");
    RoomClient& b = Make("b");
    // Without authentication values the client has no user id to offer, so the service side has to
    // supply one during the connect.
    a.authValues.reset();
    b.authValues.reset();
    ASSERT_TRUE(a.ConnectUsingSettings(*service));
    ASSERT_TRUE(b.ConnectUsingSettings(*service));
    PumpAll();
    EXPECT_FALSE(a.LocalPlayer().UserId().empty());
    EXPECT_NE(a.LocalPlayer().UserId(), b.LocalPlayer().UserId());

    RoomOptions options;
    // Publishing is switched on so that the given id can also be compared from the other side.
    options.publishUserId = true;
    ASSERT_TRUE(a.CreateRoom("r", options));
    a.Pump();
    ASSERT_TRUE(b.JoinRoom("r"));
    PumpAll();
    // What a sees of b equals what b knows of itself, so both sides hold the same given id.
    EXPECT_EQ(a.CurrentRoom()->GetPlayer(2)->UserId(), b.LocalPlayer().UserId());
}

// Walks one client through connect, lobby, room, leave, disconnect and reconnect. Each request
// moves the state at once to a passing one such as Joining, and the following pump moves it to the
// settled one such as Joined.
TEST_F(RoomTest, TheClientStatesAlongTheWayThroughTheService) {
    RoomClient& c = Make("1");
    EXPECT_EQ(StateOf(c), "PeerCreated");
    EXPECT_FALSE(c.IsConnected());

    ASSERT_TRUE(c.ConnectUsingSettings(*service));
    EXPECT_EQ(StateOf(c), "ConnectingToMaster");
    // Connecting doesn't count as connected yet, in contrast to the passing states further on.
    EXPECT_FALSE(c.IsConnected());
    c.Pump();
    EXPECT_EQ(StateOf(c), "ConnectedToMaster");
    EXPECT_TRUE(c.IsConnectedAndReady());

    ASSERT_TRUE(c.JoinLobby());
    EXPECT_EQ(StateOf(c), "JoiningLobby");
    // While the lobby is being joined the client isn't ready. IsConnected() is the weaker test and
    // stays true in such a passing state, as checked below for Joining.
    EXPECT_FALSE(c.IsConnectedAndReady());
    c.Pump();
    EXPECT_EQ(StateOf(c), "JoinedLobby");

    ASSERT_TRUE(c.JoinOrCreateRoom("r", {}));
    EXPECT_EQ(StateOf(c), "Joining");
    EXPECT_TRUE(c.IsConnected());
    c.Pump();
    EXPECT_EQ(StateOf(c), "Joined");

    ASSERT_TRUE(c.LeaveRoom());
    EXPECT_EQ(StateOf(c), "Leaving");
    c.Pump();
    EXPECT_EQ(StateOf(c), "ConnectedToMaster") << "back on the master, not in the lobby";

    c.Disconnect();
    EXPECT_EQ(StateOf(c), "Disconnecting");
    c.Pump();
    EXPECT_EQ(StateOf(c), "Disconnected");
    EXPECT_FALSE(c.IsConnected());

    // A disconnected client may connect again.
    ASSERT_TRUE(c.ConnectUsingSettings(*service));
    c.Pump();
    EXPECT_EQ(StateOf(c), "ConnectedToMaster");
    // The lines are never taken in this test, so this is the whole history. RoomList belongs to
    // the lobby, CreatedRoom comes before JoinedRoom because "r" did not exist, and the one pump
    // after leaving brings both LeftRoom and ConnectedToMaster.
    EXPECT_THAT(Recorder(c).lines,
                ElementsAre("ConnectedToMaster", "RoomList", "CreatedRoom", "JoinedRoom", "LeftRoom",
                            "ConnectedToMaster", "Disconnected ClientDisconnect", "ConnectedToMaster"));
}

// Tries a second connect in three states: still connecting, on the master and inside a room. The
// call returns false each time and logs an error naming the state it found.
TEST_F(RoomTest, AConnectWhileConnectedOrConnectingIsRefusedAndLogged) {
    RoomClient& c = Connected("1");
    const std::string refused =
        "Realtime 1: ConnectUsingSettings() failed. Can only connect while in state 'Disconnected'. Current state: ";

    EXPECT_FALSE(c.ConnectUsingSettings(*service));
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, refused + "ConnectingToMaster"));
    c.Pump();
    // The form without a service is refused in the same way and with the same text.
    EXPECT_FALSE(c.ConnectUsingSettings());
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, refused + "ConnectedToMaster"));
    ASSERT_TRUE(c.JoinOrCreateRoom("r", {}));
    c.Pump();
    EXPECT_FALSE(c.ConnectUsingSettings(*service));
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, refused + "Joined"));

    // The refused connects changed nothing: one connection, still in its room.
    c.Pump();
    EXPECT_TRUE(c.InRoom());
    // A single ConnectedToMaster, even after one more pump, shows that the refused calls left
    // nothing waiting.
    EXPECT_THAT(Recorder(c).lines, ElementsAre("ConnectedToMaster", "CreatedRoom", "JoinedRoom"));
}

// One way for a connect to fail, with the cause and the log line it should lead to.
struct FailedConnectCase {
    // Also becomes the end of the test's name, where GoogleTest accepts letters, digits and
    // underscores but no spaces, and no name twice.
    const char* name;
    // Makes the connect fail: takes the service away or names an unknown region.
    std::function<void(std::unique_ptr<RoomService>&, RoomClient&)> prepare;
    DisconnectCause cause;
    // Written out by hand, so that ToString() is checked against a fixed text and not against
    // itself.
    const char* causeText;
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be printed
// as raw bytes.
void PrintTo(const FailedConnectCase& c, std::ostream* os) {
    *os << c.name;
}

class RoomFailedConnectTest : public RoomTest, public ::testing::WithParamInterface<FailedConnectCase> {};

// A connect that can't succeed still returns true and enters ConnectingToMaster. The error is
// logged at once, but the client hears of the failure as a disconnect when it pumps, so callers
// handle it in the same place as a lost connection.
TEST_P(RoomFailedConnectTest, IsReportedAsADisconnectAtTheNextPump) {
    const FailedConnectCase& c = GetParam();
    RoomClient& client = Make("1");
    // Has to come before the connect. It gets the fixture's owning pointer by reference, so a case
    // can destroy the service.
    c.prepare(service, client);

    // The form without an argument is needed, as the service pointer is null in one of the cases
    // and can't be dereferenced.
    EXPECT_TRUE(client.ConnectUsingSettings());
    EXPECT_EQ(StateOf(client), "ConnectingToMaster");
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, c.logged));
    EXPECT_THAT(Recorder(client).lines, IsEmpty()) << "nothing is heard before the pump";

    client.Pump();
    EXPECT_EQ(StateOf(client), "Disconnected");
    EXPECT_STREQ(realtime::ToString(c.cause), c.causeText);
    EXPECT_THAT(Recorder(client).lines, ElementsAre(std::string("Disconnected ") + c.causeText));

    // Once the cause is gone, the same client connects.
    client.settings.fixedRegion.clear();
    // Needed after the NoService case. In the UnknownRegion case the service is still there, and
    // clearing the fixed region was enough.
    if (!service) service = std::make_unique<RoomService>();
    ASSERT_TRUE(client.ConnectUsingSettings());
    client.Pump();
    EXPECT_EQ(StateOf(client), "ConnectedToMaster");
}

INSTANTIATE_TEST_SUITE_P(Connect, RoomFailedConnectTest,
                         ::testing::Values(FailedConnectCase{"NoService",
                                                             [](std::unique_ptr<RoomService>& service, RoomClient&) {
                                                                 service.reset();
                                                             },
                                                             DisconnectCause::NoService, "NoService",
                                                             "Realtime 1: there is no room service to connect to."},
                                           FailedConnectCase{"UnknownRegion",
                                                             [](std::unique_ptr<RoomService>&, RoomClient& client) {
                                                                 client.settings.fixedRegion = "mars";
                                                             },
                                                             DisconnectCause::InvalidRegion, "InvalidRegion",
                                                             "Realtime 1: the room service has no region \"mars\"."}),
                         [](const auto& param) { return std::string(param.param.name); });

// Declared ahead because the two types need each other: the case's function takes the fixture, and
// the fixture's base class takes the case as its parameter.
class RoomEndingTest;

// One way for a guest's stay in a room to end, and the cause the guest should hear.
struct EndingCase {
    const char* name;
    // Ends the guest's connection; the host is the room's master.
    std::function<void(RoomEndingTest&, RoomClient& host, RoomClient& guest)> end;
    DisconnectCause cause;
    const char* causeText;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

// The case functions are not members of the fixture. They receive it as an argument and reach the
// service and the clock through these two public methods.
class RoomEndingTest : public RoomTest, public ::testing::WithParamInterface<EndingCase> {
public:
    // Returns the owning pointer itself, not the service, so that a case can reset it.
    std::unique_ptr<RoomService>& Service() { return service; }
    void Wait(double seconds) { RunFor(seconds); }
};

// Five different endings have to look the same to the guest apart from the cause: LeftRoom, then
// Disconnected, and afterwards no room, no region and no actor number.
TEST_P(RoomEndingTest, LeavesTheRoomThenDisconnectsWithAPrintableCause) {
    const EndingCase& c = GetParam();
    RoomClient& host = Connected("host");
    RoomClient& guest = Connected("guest");
    PumpAll();
    ASSERT_TRUE(host.CreateRoom("r", {}));
    host.Pump();
    ASSERT_TRUE(guest.JoinRoom("r"));
    PumpAll();
    ASSERT_TRUE(guest.InRoom());
    // Counts the connect and join lines as taken, so that the later check sees just the ending.
    Recorder(guest).TakeLines();

    c.end(*this, host, guest);
    guest.Pump();
    EXPECT_STREQ(realtime::ToString(c.cause), c.causeText);
    EXPECT_THAT(Recorder(guest).TakeLines(), ElementsAre("LeftRoom", std::string("Disconnected ") + c.causeText));
    EXPECT_EQ(StateOf(guest), "Disconnected");
    EXPECT_EQ(guest.CurrentRoom(), nullptr);
    EXPECT_EQ(guest.CloudRegion(), "");
    // Back to -1, the number of a player who is in no room.
    EXPECT_EQ(guest.LocalPlayer().ActorNumber(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Ending, RoomEndingTest,
    ::testing::Values(EndingCase{"TheClientDisconnects",
                                 [](RoomEndingTest&, RoomClient&, RoomClient& guest) { guest.Disconnect(); },
                                 DisconnectCause::ClientDisconnect, "ClientDisconnect"},
                      EndingCase{"TheServiceDropsTheClient",
                                 [](RoomEndingTest& test, RoomClient&, RoomClient& guest) {
                                     test.Service()->Drop(guest, DisconnectCause::ServerDisconnect);
                                 },
                                 DisconnectCause::ServerDisconnect, "ServerDisconnect"},
                      EndingCase{"TheServiceGoesAway",
                                 [](RoomEndingTest& test, RoomClient&, RoomClient&) { test.Service().reset(); },
                                 DisconnectCause::ServerDisconnect, "ServerDisconnect"},
                      EndingCase{"TheMasterClosesIt",
                                 [](RoomEndingTest&, RoomClient& host, RoomClient&) {
                                     // The host created the room and is actor 1, so the guest who
                                     // joined next is actor 2. ASSERT_TRUE can stand here because
                                     // the lambda returns nothing.
                                     ASSERT_TRUE(host.CloseConnection(*host.CurrentRoom()->GetPlayer(2)));
                                 },
                                 DisconnectCause::ClosedByMaster, "ClosedByMaster"},
                      EndingCase{"TheLinkStaysSilentPastTheClientTimeout",
                                 [](RoomEndingTest& test, RoomClient&, RoomClient& guest) {
                                     test.Service()->Cut(guest);
                                     // Eleven seconds pass the client's default time-out of 10 but
                                     // not the service's of 20, so it is the guest's own side that
                                     // gives up.
                                     test.Wait(11);
                                 },
                                 DisconnectCause::ClientTimeout, "ClientTimeout"}),
    [](const auto& param) { return std::string(param.param.name); });

// The host stays in the room throughout to show what others see of the guest, who joins, leaves
// and joins again with a changed property.
TEST_F(RoomTest, TheLocalPlayerExistsFromTheStartAndTakesItsPropertiesIntoTheNextJoin) {
    RoomClient& host = Connected("host");
    host.Pump();
    ASSERT_TRUE(host.CreateRoom("r", {}));
    host.Pump();

    RoomClient& guest = Make("guest");
    // This reference is kept through connect, join and leave. Later checks compare its address, so
    // code that holds on to the local player may rely on it.
    realtime::Player& me = guest.LocalPlayer();
    EXPECT_EQ(me.ActorNumber(), -1);
    EXPECT_TRUE(me.IsLocal());
    EXPECT_FALSE(me.IsMasterClient());
    EXPECT_TRUE(me.SetCustomProperties({{"hat", "red"}}));
    EXPECT_EQ(me.CustomProperties().at("hat"), realtime::Value("red")) << "seen at once, before any connection";

    ASSERT_TRUE(guest.ConnectUsingSettings(*service));
    guest.Pump();
    ASSERT_TRUE(guest.JoinRoom("r"));
    PumpAll();
    EXPECT_EQ(&guest.LocalPlayer(), &me) << "the same player object, now in the room";
    EXPECT_EQ(me.ActorNumber(), 2);
    EXPECT_EQ(guest.CurrentRoom()->GetPlayer(2), &me);
    // The guest set "hat" before it had a connection, so the host can have learnt it only from the
    // join.
    EXPECT_EQ(host.CurrentRoom()->GetPlayer(2)->CustomProperties().at("hat"), realtime::Value("red"));

    ASSERT_TRUE(guest.LeaveRoom());
    guest.Pump();
    EXPECT_EQ(me.ActorNumber(), -1);
    // Changed between rooms: the next join carries the new value.
    EXPECT_TRUE(me.SetCustomProperties({{"hat", "blue"}}));
    ASSERT_TRUE(guest.JoinRoom("r"));
    PumpAll();
    // Actor numbers are not used again within a room: the guest was 2, and on its return it is 3.
    EXPECT_EQ(me.ActorNumber(), 3);
    EXPECT_EQ(host.CurrentRoom()->GetPlayer(3)->CustomProperties().at("hat"), realtime::Value("blue"));
}

// Shows that a client's picture of the room changes in its own pump and nowhere else, even when
// another client has already acted and pumped.
TEST_F(RoomTest, AClientHearsNothingBeforeItsPump) {
    RoomClient& a = Connected("a");
    RoomClient& b = Connected("b");
    EXPECT_EQ(StateOf(a), "ConnectingToMaster");
    EXPECT_THAT(Recorder(a).lines, IsEmpty());

    a.Pump();
    ASSERT_TRUE(a.JoinOrCreateRoom("r", {}));
    EXPECT_EQ(a.CurrentRoom(), nullptr) << "the room is made at the service, not yet heard";
    EXPECT_THAT(Recorder(a).TakeLines(), ElementsAre("ConnectedToMaster"));
    a.Pump();
    ASSERT_NE(a.CurrentRoom(), nullptr);
    // Moves the mark past CreatedRoom and JoinedRoom. The check of lines below still lists them,
    // because taking does not erase the history.
    Recorder(a).TakeLines();

    // After b pumps and joins, a still sees one player until a pumps.
    b.Pump();
    ASSERT_TRUE(b.JoinRoom("r"));
    b.Pump();
    EXPECT_TRUE(b.InRoom());
    EXPECT_EQ(a.CurrentRoom()->PlayerCount(), 1);
    EXPECT_THAT(Recorder(a).lines, ElementsAre("ConnectedToMaster", "CreatedRoom", "JoinedRoom"));
    a.Pump();
    EXPECT_EQ(a.CurrentRoom()->PlayerCount(), 2);
    EXPECT_THAT(Recorder(a).TakeLines(), ElementsAre("PlayerEntered #2"));

    // The same for a leave and a master switch.
    ASSERT_TRUE(b.SetMasterClient(b.LocalPlayer()));
    // Both requests go out before a pumps, so a still counts two players and still sees 1 as the
    // master.
    ASSERT_TRUE(b.LeaveRoom());
    EXPECT_EQ(a.CurrentRoom()->PlayerCount(), 2);
    EXPECT_EQ(a.CurrentRoom()->MasterClientId(), 1);
    EXPECT_THAT(Recorder(a).TakeLines(), IsEmpty());
    a.Pump();
    // The steps are replayed in the order they happened and are not reduced to their result. The
    // master goes from 1 to 2, and back to 1 once 2 has left, though a ends up where it began.
    EXPECT_THAT(Recorder(a).TakeLines(), ElementsAre("MasterSwitched #2", "PlayerLeft #2", "MasterSwitched #1"));
    EXPECT_EQ(a.CurrentRoom()->PlayerCount(), 1);
    EXPECT_TRUE(a.IsMasterClient());
}

}  // namespace
