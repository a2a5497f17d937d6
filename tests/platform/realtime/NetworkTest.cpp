/*
 * Drives the world's client through engine frames next to a second client that is pumped by hand,
 * and compares what each side's recorder has heard. InRoomWithPeer builds the common start; the
 * tests then reset the world, hold the pump, pause the application or send from the peer. Since
 * each side takes in messages only when it is pumped, a test decides the moment at which either
 * learns of something. TakeLines empties a recorder, so a later check covers only what came since.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/RoomCallbacks.h"
#include "support/RoomCallbackRecorder.h"
#include "support/RoomFixture.h"

namespace {

using realtime::ClientState;
using realtime::Network;
using realtime::RoomClient;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The world's client with a recorder, in room "room" (actor 1, the master)
// with a peer device (actor 2). The world's client is pumped only by the
// frames the test runs.
class NetworkTest : public testsupport::RoomTest {
protected:
    void TearDown() override {
        // The recorder lets go of the world's client before a reset ends it.
        worldHeard.reset();
        RoomTest::TearDown();
    }

    // Each request is followed by a pump of the client that made it, because the answer is handled
    // there and the next request builds on it. The world's client goes in first, which makes it
    // actor 1 and master. Both recorders are emptied before returning, so a test starts without
    // leftover lines.
    RoomClient& InRoomWithPeer() {
        RoomClient& client = Network::Client();
        client.authValues = realtime::AuthenticationValues{"w"};
        worldHeard = std::make_unique<testsupport::RoomCallbackRecorder>(client);
        peer = &Connected("p");
        client.ConnectUsingSettings();
        RunFrames(1);
        client.JoinOrCreateRoom("room", {});
        RunFrames(1);
        peer->Pump();
        peer->JoinRoom("room");
        peer->Pump();
        RunFrames(1);
        EXPECT_THAT(worldHeard->TakeLines(),
                    ElementsAre("ConnectedToMaster", "CreatedRoom", "JoinedRoom", "PlayerEntered #2"));
        Recorder(*peer).TakeLines();
        return client;
    }

    std::unique_ptr<testsupport::RoomCallbackRecorder> worldHeard;
    RoomClient* peer = nullptr;
};

TEST_F(NetworkTest, AResetWorldLetsGoOfItsClientAndMakesAFreshOne) {
    RoomClient& client = InRoomWithPeer();
    EXPECT_EQ(&Network::Client(), &client);
    client.keepAliveInBackground = 5;
    client.sendRate = 10;

    worldHeard.reset();
    engine::World::Reset();
    // The reset forgets the test's data folder; the fresh client writes its region there.
    engine::Application::SetPersistentDataPath(dataFolder());
    // The peer is the only one left in the room, so it hears that actor 1 went and that the master
    // role passed to itself, actor 2.
    peer->Pump();
    EXPECT_THAT(Recorder(*peer).TakeLines(), ElementsAre("PlayerLeft #1", "MasterSwitched #2"));

    RoomClient& fresh = Network::Client();
    EXPECT_EQ(fresh.State(), ClientState::PeerCreated);
    EXPECT_FALSE(fresh.authValues.has_value());
    // The old client was set to 5 and 10, so finding 60 and 30 shows that nothing was carried
    // over.
    EXPECT_EQ(fresh.keepAliveInBackground, 60);
    EXPECT_EQ(fresh.sendRate, 30);
    EXPECT_EQ(fresh.CurrentRoom(), nullptr);
    // The fresh world's frames pump the fresh client.
    fresh.ConnectUsingSettings();
    RunFrames(1);
    EXPECT_EQ(fresh.State(), ClientState::ConnectedToMaster);
}

// Reads in Update what the world's client has reported so far.
class EventReader : public realtime::CallbackComponent {
public:
    explicit EventReader(std::vector<std::string>& lines) : lines_(lines) {}

    void Update() override { lines_.push_back("Update sees " + std::to_string(heard_) + " events"); }
    void OnEvent(const realtime::EventData& event) override {
        ++heard_;
        lines_.push_back("OnEvent " + std::to_string(event.code));
    }

private:
    std::vector<std::string>& lines_;
    int heard_ = 0;
};

TEST_F(NetworkTest, WhatArrivesInAFrameIsActedOnInTheNextFramesUpdate) {
    InRoomWithPeer();
    std::vector<std::string> lines;
    engine::GameObject::Create("Reader").AddComponent<EventReader>(lines);
    RunFrames(1);
    lines.clear();

    peer->RaiseEvent(7, std::int32_t{1});
    RunFrames(1);
    // Within a frame Update runs before the client is pumped: the event arrives after Update has
    // counted 0, and the count of 1 shows only a frame later.
    EXPECT_THAT(lines, ElementsAre("Update sees 0 events", "OnEvent 7"));
    RunFrames(1);
    EXPECT_THAT(lines, ElementsAre("Update sees 0 events", "OnEvent 7", "Update sees 1 events"));
}

TEST_F(NetworkTest, WhileItsPumpIsHeldTheWorldsClientHearsNothingAndIsStillHeard) {
    RoomClient& client = InRoomWithPeer();
    client.SetPumpHeld(true);
    peer->RaiseEvent(1, "held");
    peer->CurrentRoom()->SetCustomProperties({{"k", 1}});
    // Frames go on for 30 seconds without a pump, yet the connection lasts and the peer's two
    // messages are kept; they come out in the order sent once the pump is released.
    RunFor(30);
    EXPECT_THAT(worldHeard->TakeLines(), IsEmpty());
    EXPECT_TRUE(client.CurrentRoom()->CustomProperties().empty());
    client.RaiseEvent(2, "still talking");
    peer->Pump();
    EXPECT_THAT(Recorder(*peer).TakeLines(), ElementsAre("RoomProperties k=1", "Event 2 from #1: \"still talking\""));

    client.SetPumpHeld(false);
    RunFrames(1);
    EXPECT_THAT(worldHeard->TakeLines(), ElementsAre("Event 1 from #2: \"held\"", "RoomProperties k=1"));
    EXPECT_TRUE(client.InRoom());
}

// The keep-alive is 5 s: a shorter pause keeps the connection, a longer one
// ends it while the world is still paused.
TEST_F(NetworkTest, TheWorldsClientFollowsTheApplicationsPauseForItsKeepAlive) {
    RoomClient& client = InRoomWithPeer();
    client.keepAliveInBackground = 5;

    engine::World::SetApplicationPaused(true);
    peer->RaiseEvent(1, "while away");
    RunFor(3);
    EXPECT_THAT(worldHeard->TakeLines(), IsEmpty());
    engine::World::SetApplicationPaused(false);
    RunFrames(1);
    EXPECT_THAT(worldHeard->TakeLines(), ElementsAre("Event 1 from #2: \"while away\""));

    engine::World::SetApplicationPaused(true);
    // The count starts anew with each pause: 3 s before and 4.5 s now would exceed 5 together, but
    // the peer sees nobody leave. One second more makes this pause 5.5 s, and the connection ends.
    RunFor(4.5);
    peer->Pump();
    EXPECT_THAT(Recorder(*peer).TakeLines(), IsEmpty());
    RunFor(1);
    peer->Pump();
    EXPECT_THAT(Recorder(*peer).TakeLines(), ElementsAre("PlayerLeft #1", "MasterSwitched #2"));
    // The world's client is not pumped while paused, so its own callbacks about the lost
    // connection wait for the first frame after the pause.
    EXPECT_THAT(worldHeard->TakeLines(), IsEmpty());

    engine::World::SetApplicationPaused(false);
    RunFrames(1);
    EXPECT_THAT(worldHeard->TakeLines(), ElementsAre("LeftRoom", "Disconnected ClientTimeout"));
}

}  // namespace
