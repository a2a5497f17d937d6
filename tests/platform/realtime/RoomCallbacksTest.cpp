/*
 * Checks who hears a room client's callbacks, and in what order. Plain targets are added to a
 * client by hand, while a CallbackComponent hears the world's client by being enabled and stops
 * when it is disabled, deactivated or destroyed. The first test pumps its client directly; the
 * other two run frames, which pump the world's client. The targets note what they hear as text, so
 * that both order and silence can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/realtime/Network.h"
#include "support/RoomFixture.h"

namespace {

using realtime::RoomClient;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::RoomTest;

// Writes "<name> <callback>" into a log shared by several targets, so the
// order between targets shows.
class NamedTarget : public realtime::RoomCallbacks {
public:
    // The log is held by reference and written to by several targets, so it has to outlive them.
    NamedTarget(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}

    void OnConnectedToMaster() override { heard_.push_back(name_ + " connected"); }
    void OnJoinedRoom() override { heard_.push_back(name_ + " joined"); }
    void OnPlayerEnteredRoom(const realtime::Player& p) override {
        heard_.push_back(name_ + " entered #" + std::to_string(p.ActorNumber()));
    }

private:
    std::string name_;
    std::vector<std::string>& heard_;
};

TEST_F(RoomTest, TargetsAreCalledOnceEachInTheOrderAdded) {
    // Make gives a client that is not connected yet, so the targets are in place before the
    // connection is reported.
    RoomClient& client = Make("1");
    std::vector<std::string> heard;
    NamedTarget first("first", heard);
    NamedTarget second("second", heard);
    NamedTarget third("third", heard);
    client.AddCallbackTarget(&second);
    client.AddCallbackTarget(&first);
    // The repeat neither moves the target to the end nor gets it called twice: the order stays
    // second, first, third.
    client.AddCallbackTarget(&second);
    client.AddCallbackTarget(&third);

    ASSERT_TRUE(client.ConnectUsingSettings(*service));
    client.Pump();
    EXPECT_THAT(heard, ElementsAre("second connected", "first connected", "third connected"));

    // Added twice counts once: one removal is enough.
    heard.clear();
    client.RemoveCallbackTarget(&second);
    ASSERT_TRUE(client.JoinOrCreateRoom("r", {}));
    client.Pump();
    EXPECT_THAT(heard, ElementsAre("first joined", "third joined"));

    // Added again, it goes last.
    heard.clear();
    client.AddCallbackTarget(&second);
    RoomClient& other = Connected("2");
    other.Pump();
    ASSERT_TRUE(other.JoinRoom("r"));
    client.Pump();
    EXPECT_THAT(heard, ElementsAre("first entered #2", "third entered #2", "second entered #2"));
    // The targets are locals, while the client is only referred to here. They are taken off before
    // they go out of scope, so that the client keeps no pointer to a dead target.
    client.RemoveCallbackTarget(&first);
    client.RemoveCallbackTarget(&second);
    client.RemoveCallbackTarget(&third);
}

// A component of the world that keeps what the world's client told it.
class Listener : public realtime::CallbackComponent {
public:
    std::vector<std::string> heard;

    void OnConnectedToMaster() override { heard.push_back("connected"); }
    void OnJoinedRoom() override { heard.push_back("joined"); }
    void OnPlayerEnteredRoom(const realtime::Player& p) override {
        heard.push_back("entered #" + std::to_string(p.ActorNumber()));
    }
    void OnPlayerLeftRoom(const realtime::Player& p) override {
        heard.push_back("left #" + std::to_string(p.ActorNumber()));
    }
};

TEST_F(RoomTest, ACallbackComponentHearsTheWorldsClientWhileEnabled) {
    engine::GameObject& object = engine::GameObject::Create("Listener");
    Listener& listener = object.AddComponent<Listener>();
    RoomClient& world = realtime::Network::Client();
    world.authValues = realtime::AuthenticationValues{"me"};

    ASSERT_TRUE(world.ConnectUsingSettings());
    // Connecting only sends the request; the callback comes with the frame that pumps the client.
    EXPECT_THAT(listener.heard, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(listener.heard, ElementsAre("connected"));

    // Disabled, it misses the join.
    listener.SetEnabled(false);
    ASSERT_TRUE(world.JoinOrCreateRoom("plaza", {}));
    RunFrames(1);
    EXPECT_TRUE(world.InRoom());
    EXPECT_THAT(listener.heard, ElementsAre("connected"));

    // Enabled again, it hears what comes next.
    listener.SetEnabled(true);
    RoomClient& peer = Connected("peer");
    peer.Pump();
    ASSERT_TRUE(peer.JoinRoom("plaza"));
    peer.Pump();
    RunFrames(1);
    // The join missed while disabled is not delivered later: only the peer's entry is added.
    EXPECT_THAT(listener.heard, ElementsAre("connected", "entered #2"));

    // An inactive object counts as disabled.
    object.SetActive(false);
    ASSERT_TRUE(peer.LeaveRoom());
    RunFrames(1);
    EXPECT_THAT(listener.heard, ElementsAre("connected", "entered #2"));
    // The count is down to 1, so the client did handle the departure and only the inactive
    // listener was passed over.
    EXPECT_EQ(world.CurrentRoom()->PlayerCount(), 1);
}

TEST_F(RoomTest, ADestroyedCallbackComponentIsNeverCalledAgain) {
    engine::GameObject& object = engine::GameObject::Create("Listener");
    object.AddComponent<Listener>();
    RoomClient& world = realtime::Network::Client();
    ASSERT_TRUE(world.ConnectUsingSettings());
    RunFrames(1);
    ASSERT_TRUE(world.JoinOrCreateRoom("plaza", {}));
    RunFrames(1);

    // A frame passes between the Destroy and the peer's join, so the component is gone by the time
    // the next callback is due.
    engine::Destroy(&object);
    RunFrames(1);
    // Under the sanitizers a call into the freed component would stop here.
    RoomClient& peer = Connected("peer");
    peer.Pump();
    ASSERT_TRUE(peer.JoinRoom("plaza"));
    RunFrames(1);
    // Two players show that the peer's entry was handled, so the moment at which a leftover target
    // would have been called did come.
    EXPECT_EQ(world.CurrentRoom()->PlayerCount(), 2);
}

}  // namespace
