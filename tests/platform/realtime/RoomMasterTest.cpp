/*
 * Seats four clients in one room and checks who its master is, how the role moves, and what only
 * the master may do. Each test makes calls on some clients, pumps, and compares the callback lines
 * each recorder took, in order. A call reaches the service at once, but a client hears of it only
 * when pumped, so checks before PumpAll see the old state. TakeLines empties the recorder, so each
 * check covers just the steps since the last one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/RoomFixture.h"

namespace {

using realtime::RoomClient;
using ::testing::ElementsAre;
using testsupport::RoomTest;

// Four devices in room "r", made by a: actors 1 to 4, every recorder emptied.
class RoomMasterTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        a = &Connected("a");
        b = &Connected("b");
        c = &Connected("c");
        d = &Connected("d");
        PumpAll();
        ASSERT_TRUE(a->CreateRoom("r", {}));
        a->Pump();
        // Joining one after another gives b, c and d the actor numbers 2, 3 and 4, which the tests
        // write as literals.
        for (RoomClient* joiner : {b, c, d}) {
            ASSERT_TRUE(joiner->JoinRoom("r"));
            joiner->Pump();
        }
        // Earlier members still have later entries to hear; without this pump those would turn up
        // in a test's first expectation.
        PumpAll();
        for (RoomClient* client : {a, b, c, d}) Recorder(*client).TakeLines();
    }

    RoomClient* a = nullptr;
    RoomClient* b = nullptr;
    RoomClient* c = nullptr;
    RoomClient* d = nullptr;
};

TEST_F(RoomMasterTest, TheCreatorThenTheLowestRemainingActorIsMaster) {
    for (RoomClient* client : {a, b, c, d}) EXPECT_EQ(client->CurrentRoom()->MasterClientId(), 1) << client->Label();
    EXPECT_TRUE(a->IsMasterClient());
    EXPECT_TRUE(b->CurrentRoom()->GetPlayer(1)->IsMasterClient());
    EXPECT_FALSE(b->LocalPlayer().IsMasterClient());

    ASSERT_TRUE(a->LeaveRoom());
    PumpAll();
    for (RoomClient* client : {b, c, d}) {
        EXPECT_THAT(Recorder(*client).TakeLines(), ElementsAre("PlayerLeft #1", "MasterSwitched #2"))
            << client->Label();
    }
    EXPECT_TRUE(b->IsMasterClient());

    // c makes itself master, then leaves: the lowest remaining is 2, not the
    // one after c.
    ASSERT_TRUE(c->SetMasterClient(c->LocalPlayer()));
    PumpAll();
    ASSERT_TRUE(c->LeaveRoom());
    PumpAll();
    // c is already outside when the role goes back to 2, so it hears neither its own PlayerLeft
    // nor that switch.
    EXPECT_THAT(Recorder(*c).TakeLines(), ElementsAre("MasterSwitched #3", "LeftRoom", "ConnectedToMaster"));
    for (RoomClient* client : {b, d}) {
        EXPECT_THAT(Recorder(*client).TakeLines(),
                    ElementsAre("MasterSwitched #3", "PlayerLeft #3", "MasterSwitched #2"))
            << client->Label();
    }
    EXPECT_TRUE(b->IsMasterClient());

    // A player who is not master leaves: nobody switches.
    ASSERT_TRUE(a->JoinRoom("r"));
    PumpAll();
    // a comes back as actor 5, not 1, and 2 stays master throughout, so d hears only the entry and
    // the leaving.
    ASSERT_TRUE(a->LeaveRoom());
    PumpAll();
    EXPECT_THAT(Recorder(*d).TakeLines(), ElementsAre("PlayerEntered #5", "PlayerLeft #5"));
}

TEST_F(RoomMasterTest, AnyClientMakesItselfOrAnotherMasterAndEveryoneHearsEachSwitch) {
    ASSERT_TRUE(c->SetMasterClient(c->LocalPlayer()));
    EXPECT_EQ(c->CurrentRoom()->MasterClientId(), 1) << "the switch is heard, not assumed";
    EXPECT_FALSE(c->IsMasterClient());
    PumpAll();
    EXPECT_TRUE(c->IsMasterClient());

    // b, no master, hands it to d.
    ASSERT_TRUE(b->SetMasterClient(*b->CurrentRoom()->GetPlayer(4)));
    PumpAll();
    for (RoomClient* client : {a, b, c, d}) {
        EXPECT_THAT(Recorder(*client).TakeLines(), ElementsAre("MasterSwitched #3", "MasterSwitched #4"))
            << client->Label();
        EXPECT_EQ(client->CurrentRoom()->MasterClientId(), 4);
    }
    EXPECT_TRUE(d->IsMasterClient());
    EXPECT_FALSE(c->IsMasterClient());
}

TEST_F(RoomMasterTest, OnlyTheMasterClosesAnotherConnectionAfterItsEarlierMessages) {
    // Actor 3 is c. The refusal is local: the call returns false and logs an error, with no pump
    // needed.
    EXPECT_FALSE(b->CloseConnection(*b->CurrentRoom()->GetPlayer(3)));
    EXPECT_TRUE(
        log->Has(engine::LogLevel::Error, "Realtime b: CloseConnection is possible only for the master client."));
    EXPECT_FALSE(a->CloseConnection(a->LocalPlayer())) << "not its own";

    realtime::RaiseEventOptions toB;
    toB.targetActors = {2};
    // Sent before the closing, so b must hear the event first and only then be put out.
    ASSERT_TRUE(a->RaiseEvent(5, realtime::Value("bye"), toB));
    ASSERT_TRUE(a->CloseConnection(*a->CurrentRoom()->GetPlayer(2)));
    EXPECT_TRUE(b->InRoom()) << "b hears it at its pump";
    PumpAll();
    // A closed client ends disconnected, while one that calls LeaveRoom goes back to
    // ConnectedToMaster.
    EXPECT_THAT(Recorder(*b).TakeLines(),
                ElementsAre("Event 5 from #1: \"bye\"", "LeftRoom", "Disconnected ClosedByMaster"));
    for (RoomClient* client : {a, c, d}) {
        EXPECT_THAT(Recorder(*client).TakeLines(), ElementsAre("PlayerLeft #2")) << client->Label();
    }

    // Once a hands the master on, closing is no longer a's to do.
    ASSERT_TRUE(a->SetMasterClient(*a->CurrentRoom()->GetPlayer(3)));
    PumpAll();
    EXPECT_FALSE(a->CloseConnection(*a->CurrentRoom()->GetPlayer(4)));
    ASSERT_TRUE(c->CloseConnection(*c->CurrentRoom()->GetPlayer(1)));
    PumpAll();
    EXPECT_THAT(Recorder(*a).TakeLines(), ElementsAre("MasterSwitched #3", "LeftRoom", "Disconnected ClosedByMaster"));
    EXPECT_TRUE(d->InRoom());
    // Actor 1 was no longer master when closed, so no second switch follows.
    EXPECT_THAT(Recorder(*d).TakeLines(), ElementsAre("MasterSwitched #3", "PlayerLeft #1"));
}

}  // namespace
