/*
 * Makes the service misbehave on purpose and checks what the affected client and the others in its
 * room hear. The service can drop a client, fail its next join, lose its unreliable messages, or
 * cut and heal its link. Time moves when a test calls RunFor(), which is what makes time-outs run
 * out. Lines() hands over what a client has heard since it was last asked, so an unused call
 * serves to discard earlier lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Time.h"
#include "support/SharedRoomFixture.h"

namespace {

using realtime::ClientState;
using realtime::DisconnectCause;
using realtime::ErrorCode;
using realtime::RoomClient;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RoomFaultsTest = testsupport::SharedRoomTest;

// Seconds on the clock that RunFor() moves. Near the start of a test it is close to zero, which
// lets the time-out tests compare it directly with a time-out.
double Now() {
    return engine::Time::realtimeSinceStartup();
}

// An event sent with this may be lost on a bad link, while one sent without it is kept and
// delivered later.
const realtime::SendOptions kUnreliable{false};

// Three players: 1 (the master), 2 and 3. Nothing moves the clock: the
// others hear of a clean drop at their next pump.
TEST_F(RoomFaultsTest, ADroppedClientHearsItsCauseAndTheOthersHearItLeaveAtOnce) {
    // The dropped player is given by actor number. If it is the master, the others also hear who
    // follows it.
    struct Case {
        const char* name;
        int dropped;
        DisconnectCause cause;
        std::vector<std::string> othersHear;
    };
    const std::vector<Case> cases = {
        {"a player the service lets go", 2, DisconnectCause::ServerDisconnect, {"PlayerLeft #2"}},
        {"the master the service lets go",
         1,
         DisconnectCause::ServerDisconnect,
         {"PlayerLeft #1", "MasterSwitched #2"}},
        {"a player its master closed", 3, DisconnectCause::ClosedByMaster, {"PlayerLeft #3"}},
        {"the master the service timed out", 1, DisconnectCause::ServerTimeout, {"PlayerLeft #1", "MasterSwitched #2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name serves as the room's name, so each case plays in a room of its own.
        auto clients = Together({"1", "2", "3"}, {}, c.name);
        RoomClient& dropped = *clients[c.dropped - 1];
        service->Drop(dropped, c.cause);
        Pump(clients);

        EXPECT_THAT(Lines(dropped),
                    ElementsAre("LeftRoom", std::string("Disconnected ") + realtime::ToString(c.cause)));
        EXPECT_EQ(dropped.State(), ClientState::Disconnected);
        EXPECT_EQ(dropped.CurrentRoom(), nullptr);
        for (auto* other : clients) {
            if (other == &dropped) continue;
            // The departure comes before the master switch, so a listener that hears of the new
            // master has already seen the old one go.
            EXPECT_EQ(Lines(*other), c.othersHear) << other->Label();
            EXPECT_EQ(other->CurrentRoom()->PlayerCount(), 2) << other->Label();
            // When actor 1 goes, actor 2 takes over. In the other cases the master stays 1.
            EXPECT_EQ(other->CurrentRoom()->MasterClientId(), c.dropped == 1 ? 2 : 1) << other->Label();
        }

        // The service let go of it, so the same user may come back at once.
        ASSERT_TRUE(dropped.ConnectUsingSettings(*service));
        dropped.Pump();
        dropped.JoinRoom(c.name);
        Pump(clients);
        EXPECT_THAT(Lines(dropped), ElementsAre("ConnectedToMaster", "JoinedRoom"));
        // Numbers 1 to 3 were used up in this room, so the returning user becomes actor 4 and
        // doesn't get its old number back.
        EXPECT_EQ(dropped.LocalPlayer().ActorNumber(), 4);
    }

    // Outside a room the same drop brings no LeftRoom, just the disconnect.
    RoomClient& outside = Connected("4");
    outside.Pump();
    Lines(outside);
    service->Drop(outside, DisconnectCause::ServerDisconnect);
    outside.Pump();
    EXPECT_THAT(Lines(outside), ElementsAre("Disconnected ServerDisconnect"));
}

// Makes the same join twice. The service fails the first with the given code and lets the second
// through, which shows that the fault is used up by one attempt.
TEST_F(RoomFaultsTest, TheNextJoinFailsWithTheGivenCodeAndOnlyThatOne) {
    struct Case {
        const char* name;
        std::function<bool(RoomClient&)> join;
        bool fromLobby;
        short code;
        // The callback depends on what the service would have done: JoinOrCreateRoom() fails as a
        // join for "open", which exists, and as a create for "new", which does not.
        std::string failed;
        std::vector<std::string> thenSucceeds;
    };
    const std::vector<Case> cases = {
        {"joining by name",
         [](RoomClient& c) { return c.JoinRoom("open"); },
         false,
         ErrorCode::kRoomFull,
         "JoinRoomFailed",
         {"JoinedRoom"}},
        {"joining or creating a room there is",
         [](RoomClient& c) { return c.JoinOrCreateRoom("open", {}); },
         true,
         ErrorCode::kRoomClosed,
         "JoinRoomFailed",
         {"JoinedRoom"}},
        {"joining or creating a room there is not",
         [](RoomClient& c) { return c.JoinOrCreateRoom("new", {}); },
         false,
         ErrorCode::kNoSuchRoom,
         "CreateRoomFailed",
         {"CreatedRoom", "JoinedRoom"}},
        {"creating a room",
         [](RoomClient& c) { return c.CreateRoom("newer", {}); },
         false,
         1234,
         "CreateRoomFailed",
         {"CreatedRoom", "JoinedRoom"}},
        {"a random join",
         [](RoomClient& c) { return c.JoinRandomRoom(); },
         true,
         ErrorCode::kNoRandomMatch,
         "JoinRandomFailed",
         {"JoinedRoom"}},
    };
    // The host stays in "open", so the joins by name and at random have a room to find.
    auto host = Together({"host"}, {}, "open");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        RoomClient& joiner = Connected("joiner " + std::to_string(i));
        joiner.Pump();
        if (c.fromLobby) {
            joiner.JoinLobby();
            joiner.Pump();
        }
        // Discards the connect and lobby lines.
        Lines(joiner);

        service->FailNextJoin(joiner, c.code);
        // The call itself returns true. The failure is heard in the pump.
        ASSERT_TRUE(c.join(joiner));
        joiner.Pump();
        // The code is passed on unchanged: 1234 is heard as "CreateRoomFailed 1234".
        EXPECT_THAT(Lines(joiner), ElementsAre(c.failed + " " + std::to_string(c.code)));
        // A failed join puts the client back where it started, in the lobby or on the master, so
        // it can try again without connecting anew.
        EXPECT_EQ(joiner.State(), c.fromLobby ? ClientState::JoinedLobby : ClientState::ConnectedToMaster);

        ASSERT_TRUE(c.join(joiner));
        joiner.Pump();
        EXPECT_EQ(Lines(joiner), c.thenSucceeds);
        EXPECT_TRUE(joiner.InRoom());
    }
}

// Error information goes to the one client it is sent to. It waits for the pump like other
// callbacks, and doesn't end the stay in the room.
TEST_F(RoomFaultsTest, ErrorInformationIsHeardAtTheNextPumpInsideARoomOrNot) {
    auto clients = Together({"1", "2"});
    RoomClient& outside = Connected("3");
    outside.Pump();
    Lines(outside);

    service->SendErrorInfo(*clients[0], "slow down");
    service->SendErrorInfo(outside, "the lobby is busy");
    EXPECT_THAT(Lines(*clients[0]), IsEmpty());
    EXPECT_THAT(Lines(outside), IsEmpty());
    PumpAll();
    EXPECT_THAT(Lines(*clients[0]), ElementsAre("ErrorInfo slow down"));
    EXPECT_THAT(Lines(outside), ElementsAre("ErrorInfo the lobby is busy"));
    EXPECT_THAT(Lines(*clients[1]), IsEmpty());
    EXPECT_TRUE(clients[0]->InRoom());
}

// Three players: 1 sends a reliable, an unreliable and a reliable event to
// the others (2 and 3).
TEST_F(RoomFaultsTest, AnUnreliableMessageIsLostWhereverItsWayLosesThem) {
    // An event passes the sender's link once and then each receiver's link. Losing it on the first
    // takes it from both receivers, losing it on a receiver's link takes it from that one alone.
    struct Case {
        const char* name;
        int losing;  // 0: nobody
        std::vector<std::string> secondHears;
        std::vector<std::string> thirdHears;
    };
    const std::string r1 = "Event 1 from #1: 1", u = "Event 2 from #1: 2", r2 = "Event 1 from #1: 3";
    const std::vector<Case> cases = {
        {"nobody's link loses them", 0, {r1, u, r2}, {r1, u, r2}},
        {"the sender's link loses them", 1, {r1, r2}, {r1, r2}},
        {"one receiver's link loses its own", 3, {r1, u, r2}, {r1, r2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clients = Together({"1", "2", "3"}, {}, c.name);
        // The index is the actor number less one, and 0 means that no link is disturbed.
        if (c.losing) service->LoseUnreliable(*clients[c.losing - 1], true);
        clients[0]->RaiseEvent(1, std::int32_t{1});
        clients[0]->RaiseEvent(2, std::int32_t{2}, {}, kUnreliable);
        clients[0]->RaiseEvent(1, std::int32_t{3});
        Pump(clients);
        EXPECT_EQ(Lines(*clients[1]), c.secondHears);
        EXPECT_EQ(Lines(*clients[2]), c.thirdHears);

        // With the link sound again just event 4 arrives. The lost event 2 is not delivered late.
        if (c.losing) service->LoseUnreliable(*clients[c.losing - 1], false);
        clients[0]->RaiseEvent(2, std::int32_t{4}, {}, kUnreliable);
        Pump(clients);
        EXPECT_THAT(Lines(*clients[1]), ElementsAre("Event 2 from #1: 4"));
        EXPECT_THAT(Lines(*clients[2]), ElementsAre("Event 2 from #1: 4"));
    }
}

// Follows one cut link along the clock. At 9.5 s nobody has noticed, at 10.5 s the client has
// given up, at 19.5 s the service still holds its place, and at 20.5 s it has let go.
TEST_F(RoomFaultsTest, ASilentlyDroppedMasterTimesOutAloneAndIsLetGoOnlyAtTheServicesTimeOut) {
    auto clients = Together({"1", "2"});
    RoomClient& cut = *clients[0];
    RoomClient& other = *clients[1];
    service->Cut(cut);
    other.RaiseEvent(1, "to the cut one");
    // The sender hears its own property change once the service has it, which shows that the other
    // link still works.
    other.CurrentRoom()->SetCustomProperties({{"k", 1}});
    cut.RaiseEvent(2, "from the cut one");
    cut.LocalPlayer().SetCustomProperties({{"s", 1}});

    RunFor(9.5);
    PumpAll();
    EXPECT_THAT(Lines(cut), IsEmpty());
    // A cut client can't tell that it is cut: it stays Joined, connected and master until its own
    // time-out.
    EXPECT_EQ(cut.State(), ClientState::Joined);
    EXPECT_TRUE(cut.IsConnected());
    EXPECT_TRUE(cut.IsMasterClient());
    // The other hears only its own change come back.
    EXPECT_THAT(Lines(other), ElementsAre("RoomProperties k=1"));

    RunFor(1);  // 10.5 s: past the client's time-out
    PumpAll();
    EXPECT_THAT(Lines(cut), ElementsAre("LeftRoom", "Disconnected ClientTimeout"));
    EXPECT_THAT(Lines(other), IsEmpty());
    EXPECT_EQ(other.CurrentRoom()->PlayerCount(), 2);

    // The service still holds the old actor, so the user cannot come back yet.
    ASSERT_TRUE(cut.ConnectUsingSettings(*service));
    // The cut belonged to the old connection. A new one reaches the master, and it is the join
    // that fails.
    cut.Pump();
    // Together() uses this room name when it is given none.
    cut.JoinRoom("room");
    cut.Pump();
    EXPECT_THAT(Lines(cut),
                ElementsAre("ConnectedToMaster", "JoinRoomFailed " + std::to_string(ErrorCode::kUserAlreadyIn)));

    RunFor(9);  // 19.5 s
    PumpAll();
    EXPECT_THAT(Lines(other), IsEmpty());
    RunFor(1);  // 20.5 s: past the service's time-out
    PumpAll();
    EXPECT_THAT(Lines(other), ElementsAre("PlayerLeft #1", "MasterSwitched #2"));
    EXPECT_TRUE(other.IsMasterClient());

    // After the failed join the client stayed on the master, so it can join without another
    // connect.
    cut.JoinRoom("room");
    PumpAll();
    EXPECT_THAT(Lines(cut), ElementsAre("JoinedRoom"));
    // The returning user is actor 3. The mastership it lost stays with 2, as no further switch is
    // heard.
    EXPECT_THAT(Lines(other), ElementsAre("PlayerEntered #3"));
    // Nothing of the cut reached anyone.
    EXPECT_FALSE(Recorder(other).Heard("Event 2 from #1: \"from the cut one\""));
    EXPECT_FALSE(Recorder(cut).Heard("Event 1 from #2: \"to the cut one\""));
}

// Both sides send while the link of actor 2 is cut, mixing reliable events, unreliable ones and
// property changes, to see what is kept and in what order.
TEST_F(RoomFaultsTest, ACutHealedInTimeLosesOnlyUnreliableMessages) {
    auto clients = Together({"1", "2"});
    RoomClient& other = *clients[0];
    RoomClient& cut = *clients[1];
    service->Cut(cut);
    other.RaiseEvent(1, std::int32_t{1});
    other.RaiseEvent(2, std::int32_t{2}, {}, kUnreliable);
    other.CurrentRoom()->SetCustomProperties({{"k", 1}});
    other.RaiseEvent(1, std::int32_t{3});
    cut.RaiseEvent(3, std::int32_t{4});
    cut.RaiseEvent(4, std::int32_t{5}, {}, kUnreliable);
    cut.LocalPlayer().SetCustomProperties({{"s", 1}});
    cut.RaiseEvent(3, std::int32_t{6});

    // Half of the client's 10 second time-out, so neither side gives up.
    RunFor(5);
    PumpAll();
    EXPECT_THAT(Lines(cut), IsEmpty());
    EXPECT_THAT(Lines(other), ElementsAre("RoomProperties k=1"));

    service->Heal(cut);
    PumpAll();
    // The reliable messages come in the order they were sent, and the unreliable 2 is missing. The
    // client's own change s=1 comes last, because the service received it only when the link
    // healed.
    EXPECT_THAT(Lines(cut), ElementsAre("Event 1 from #1: 1", "RoomProperties k=1", "Event 1 from #1: 3",
                                        "PlayerProperties #2 s=1"));
    // What the cut client sent arrives in its order too, with the property change between events 4
    // and 6 and the unreliable 5 gone.
    EXPECT_THAT(Lines(other), ElementsAre("Event 3 from #2: 4", "PlayerProperties #2 s=1", "Event 3 from #2: 6"));

    // Healed, the time-outs no longer run and unreliable messages pass again.
    RunFor(30);
    other.RaiseEvent(2, std::int32_t{7}, {}, kUnreliable);
    PumpAll();
    EXPECT_THAT(Lines(cut), ElementsAre("Event 2 from #1: 7"));
    EXPECT_THAT(Lines(other), IsEmpty());
    EXPECT_TRUE(cut.InRoom());
}

// A paused client keeps its connection for keepAliveInBackground (5 s here).
TEST_F(RoomFaultsTest, APausedClientHearsNothingAndDropsWhenItsKeepAliveRunsOut) {
    // The other player may hear of the departure during the pause or after it. That depends on
    // whether the paused client is pumped, since its keep-alive is checked there.
    struct Case {
        const char* name;
        double pause;
        bool pumpedWhilePaused;
        std::vector<std::string> pausedHearsAfter;
        std::vector<std::string> otherHearsDuring;
        std::vector<std::string> otherHearsAfter;
    };
    const std::vector<std::string> left = {"PlayerLeft #1", "MasterSwitched #2"};
    const std::vector<Case> cases = {
        {"a pause shorter than the keep-alive", 3, true, {"Event 1 from #2: \"while away\""}, {}, {}},
        {"a pause past the keep-alive", 6, true, {"LeftRoom", "Disconnected ClientTimeout"}, left, {}},
        {"a pause past the keep-alive with no pump in it",
         6,
         false,
         {"LeftRoom", "Disconnected ClientTimeout"},
         {},
         left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clients = Together({"1", "2"}, {}, c.name);
        RoomClient& paused = *clients[0];
        RoomClient& other = *clients[1];
        // Well under the 10 and 20 second time-outs, so a departure during these pauses comes from
        // the keep-alive.
        paused.keepAliveInBackground = 5;

        const double start = Now();
        paused.SetPaused(true);
        other.RaiseEvent(1, "while away");
        // Advances by half seconds. The 6 s pause therefore passes the 5 s limit while the client
        // is still paused, and the 3 s pause doesn't reach it.
        while (Now() - start < c.pause) {
            RunFor(0.5);
            if (c.pumpedWhilePaused) paused.Pump();
            other.Pump();
            // Holds even after the keep-alive has run out: the connection is gone, but the client
            // hears so when it is resumed.
            EXPECT_THAT(Lines(paused), IsEmpty());
        }
        EXPECT_EQ(Lines(other), c.otherHearsDuring);

        // After a short pause the waiting event comes through. After a long one the client hears
        // LeftRoom and Disconnected in its place, and the event is lost.
        paused.SetPaused(false);
        Pump(clients);
        EXPECT_EQ(Lines(paused), c.pausedHearsAfter);
        EXPECT_EQ(Lines(other), c.otherHearsAfter);
    }
}

// ---- The two time-outs of a silent drop --------------------------------------

struct TimeOuts {
    const char* name;
    double client;
    double service;
};

// Lets GoogleTest print a case by its name.
void PrintTo(const TimeOuts& t, std::ostream* out) {
    *out << t.name;
}

class RoomTimeOutsTest : public testsupport::SharedRoomTest, public ::testing::WithParamInterface<TimeOuts> {
protected:
    // GetParam() can be read here because the settings are asked for while a parameterised test is
    // running.
    realtime::ServiceSettings Settings() const override {
        realtime::ServiceSettings settings;
        settings.clientTimeout = GetParam().client;
        settings.serviceTimeout = GetParam().service;
        return settings;
    }
};

// Whichever side gives up first, the cut client hears only its own time-out
// and the other only the service's.
TEST_P(RoomTimeOutsTest, EachSideGivesUpOnACutLinkAtItsOwnTimeOut) {
    auto clients = Together({"1", "2"});
    RoomClient& cut = *clients[0];
    RoomClient& other = *clients[1];
    service->Cut(cut);
    // Must not turn up in what the cut client heard.
    other.RaiseEvent(1, "lost on the way");

    std::vector<std::string> cutHeard, otherHeard;
    // The value -1 stands for nothing heard yet, so the time of the first line is noted once and
    // not overwritten by later ones.
    double cutHeardAt = -1, otherHeardAt = -1;
    // Runs on past the longest time-out, 20 s, so that anything heard too much would also be
    // collected.
    while (Now() < 30) {
        // Quarter-second steps mean that a time-out of 10 is noticed by about 10.25, which is why
        // the checks below allow 0.3.
        RunFor(0.25);
        // The cut client looks connected: what it sends is taken, and lost.
        if (cut.InRoom()) {
            // With the service giving up at 5 and the client at 15, these calls go on succeeding
            // for ten seconds after the service has let go.
            EXPECT_TRUE(cut.RaiseEvent(2, "unheard"));
        }
        PumpAll();
        // The tuples hold pointers, so the loop writes to the variables outside it although the
        // bindings themselves are copies.
        for (auto [client, heard, at] :
             {std::tuple{&cut, &cutHeard, &cutHeardAt}, std::tuple{&other, &otherHeard, &otherHeardAt}}) {
            auto lines = Lines(*client);
            if (!lines.empty() && *at < 0) *at = Now();
            heard->insert(heard->end(), lines.begin(), lines.end());
        }
    }
    // The cause is the client's own time-out even when the service gave up first, since word from
    // the service can't cross the cut link.
    EXPECT_THAT(cutHeard, ElementsAre("LeftRoom", "Disconnected ClientTimeout"));
    EXPECT_NEAR(cutHeardAt, GetParam().client, 0.3);
    EXPECT_THAT(otherHeard, ElementsAre("PlayerLeft #1", "MasterSwitched #2"));
    EXPECT_NEAR(otherHeardAt, GetParam().service, 0.3);
}

// The three orders matter: client first, both at once, and service first.
INSTANTIATE_TEST_SUITE_P(Settings, RoomTimeOutsTest,
                         ::testing::Values(TimeOuts{"TheDefaults", 10, 20}, TimeOuts{"EqualTimeOuts", 10, 10},
                                           TimeOuts{"TheServiceGivesUpFirst", 15, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
