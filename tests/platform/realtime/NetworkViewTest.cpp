/*
 * Checks networked views in a running world: calls sent to a view, who owns and controls it,
 * objects instantiated in a room, and state streamed to remote copies. NetworkViewTest puts the
 * world's client in a room with a scene view, and the two later fixtures build on it. Peers act
 * through their RoomClient alone, naming views by id, and their recorders keep messages as lines
 * of text. What a peer sends takes effect in the world at the next RunFrames, and what the world
 * sends reaches a peer's recorder at that peer's next Pump.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Template.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/ObservedComponent.h"
#include "support/RoomFixture.h"
#include "support/SharedRoomFixture.h"

namespace {

using engine::LogLevel;
using realtime::NetworkView;
using realtime::RoomClient;
using realtime::RpcTarget;
using realtime::Value;
using realtime::ValueArray;
using ::testing::ElementsAre;

// Notes every call it receives as "<what> <arguments> from #<sender>".
class Notes : public realtime::NetworkBehaviour {
public:
    // Two receivers share one method name and differ only in argument types, so a call with (int)
    // and one with (int, string) land in different lambdas. The MessageInfo comes last and does
    // not count among the arguments sent. The lambdas capture this, so they must not be called
    // once the component is gone.
    Notes() {
        AnswerRpcWithInfo<int>("AddPlayerIdRPC", [this](int id, const realtime::MessageInfo& info) {
            Note("add " + std::to_string(id), info);
        });
        AnswerRpcWithInfo<int, std::string>(
            "AddPlayerIdRPC", [this](int id, const std::string& channel, const realtime::MessageInfo& info) {
                Note("add " + std::to_string(id) + " " + channel, info);
            });
        AnswerRpcWithInfo<std::string>(
            "Say", [this](const std::string& text, const realtime::MessageInfo& info) { Note(text, info); });
    }

    std::vector<std::string> heard;

private:
    void Note(const std::string& what, const realtime::MessageInfo& info) {
        heard.push_back(what + " from #" + std::to_string(info.sender ? info.sender->ActorNumber() : 0) + " '" +
                        (info.sender ? info.sender->UserId() : "") + "'");
    }
};

// The world's client in a room it made (so it is the master), with a scene
// view carrying Notes; peers join by name.
class NetworkViewTest : public testsupport::RoomTest {
protected:
    static constexpr int kViewId = 7;

    // A frame runs after the connect and after the join, since the client learns the result of
    // either only when pumped. The room publishes user ids because Notes writes down the sender's
    // UserId. The view gets a fixed id, by which the peers address it.
    void SetUp() override {
        RoomTest::SetUp();
        world().authValues = realtime::AuthenticationValues{"42"};
        world().ConnectUsingSettings(*service);
        RunFrames(1);
        realtime::RoomOptions options;
        options.publishUserId = true;
        world().JoinOrCreateRoom("room", options);
        RunFrames(1);
        ASSERT_TRUE(world().InRoom());
        engine::GameObject& object = engine::GameObject::Create("Seats");
        view = &object.AddComponent<NetworkView>();
        view->SetSceneViewID(kViewId);
        notes = &object.AddComponent<Notes>();
    }

    static RoomClient& world() { return realtime::Network::Client(); }

    // The first pump completes the connection, the second the join, and the frame lets the world's
    // client hear of the newcomer. Actor numbers follow the order of joining and are not reused:
    // once actor 2 has left, the next peer is actor 3.
    RoomClient& Peer(const std::string& userId) {
        RoomClient& peer = Connected(userId);
        peer.Pump();
        peer.JoinRoom("room");
        peer.Pump();
        RunFrames(1);
        return peer;
    }

    // The calls a peer heard, as "<method> <arguments> from #<sender>".
    std::vector<std::string> Calls(RoomClient& peer) {
        std::vector<std::string> calls;
        for (const std::string& line : Recorder(peer).lines) {
            // Cuts the four characters of the prefix: "Rpc 7 Say ["a"] from #2" becomes "7 Say
            // ["a"] from #2". The lines are read and not taken, so a second call returns the
            // earlier ones again.
            if (line.rfind("Rpc ", 0) == 0) calls.push_back(line.substr(4));
        }
        return calls;
    }

    NetworkView* view = nullptr;
    Notes* notes = nullptr;
};

TEST_F(NetworkViewTest, ACallRunsTheReceiverWhoseArgumentTypesMatchAndNamesItsSender) {
    RoomClient& ann = Peer("7");
    ann.RpcOnView(kViewId, "AddPlayerIdRPC", RpcTarget::Others, ValueArray{5});
    ann.RpcOnView(kViewId, "AddPlayerIdRPC", RpcTarget::Others, ValueArray{5, "main"});
    RunFrames(1);
    EXPECT_THAT(notes->heard, ElementsAre("add 5 from #2 '7'", "add 5 main from #2 '7'"));
}

TEST_F(NetworkViewTest, BadCallsAreDroppedWithALogLine) {
    RoomClient& ann = Peer("7");
    // Each call fails for a different reason: no receiver fits the argument, the method is
    // unknown, the view does not exist, or the argument itself cannot be read. All four wait for
    // the same frame, which shows that one bad call does not keep the next from being handled.
    ann.RpcOnView(kViewId, "AddPlayerIdRPC", RpcTarget::Others, ValueArray{true});
    ann.RpcOnView(kViewId, "Shout", RpcTarget::Others, ValueArray{1});
    ann.RpcOnView(99, "Say", RpcTarget::Others, ValueArray{"hi"});
    testsupport::RegisterSeat(5);
    ann.RpcOnView(kViewId, "Say", RpcTarget::Others, ValueArray{Value::Custom(testsupport::Seat{1, "bad"})});
    RunFrames(1);
    EXPECT_TRUE(notes->heard.empty());
    EXPECT_TRUE(log->Has(LogLevel::Error,
                         "Realtime world: dropped RPC \"AddPlayerIdRPC\" on view 7: no receiver "
                         "takes (true)"));
    EXPECT_TRUE(log->Has(LogLevel::Error, "Realtime world: dropped RPC \"Shout\" on view 7: nothing receives it"));
    EXPECT_TRUE(log->Has(LogLevel::Error, "Realtime world: dropped RPC \"Say\" for view 99: there is no such view"));
    EXPECT_TRUE(log->Has(LogLevel::Error,
                         "Realtime world: dropped RPC \"Say\" from actor 2: custom type 5 could not be "
                         "read: no such seat"));
}

TEST_F(NetworkViewTest, AllRunsOnTheCallerAtOnceAndViaServerRunsEverywhereInTheServicesOrder) {
    RoomClient& ann = Peer("7");
    view->RPC("Say", RpcTarget::All, "first");
    EXPECT_THAT(notes->heard, ElementsAre("first from #1 '42'")) << "before any pump";

    // ann's call reaches the service first, so "a" comes before "b" on both sides, the sender of
    // "b" included.
    ann.RpcOnView(kViewId, "Say", RpcTarget::AllViaServer, ValueArray{"a"});
    view->RPC("Say", RpcTarget::AllViaServer, "b");
    EXPECT_EQ(notes->heard.size(), 1u) << "via server, the caller waits too";
    RunFrames(1);
    ann.Pump();
    EXPECT_THAT(notes->heard, ElementsAre("first from #1 '42'", "a from #2 '7'", "b from #1 '42'"));
    EXPECT_THAT(Calls(ann), ElementsAre("7 Say [\"first\"] from #1", "7 Say [\"a\"] from #2", "7 Say [\"b\"] from #1"));
}

TEST_F(NetworkViewTest, ALateJoinerGetsTheBufferedCallsInTheOrderSentAndNotThoseOfAPlayerWhoLeft) {
    RoomClient& bob = Peer("8");
    // Of the five calls, "1", "2" and "3" are kept for later joiners. "bob's" is buffered as well
    // but goes when bob leaves, which is why he disconnects before the next peer joins; the plain
    // Others call is not buffered at all.
    view->RPC("Say", RpcTarget::AllBuffered, "1");
    bob.RpcOnView(kViewId, "Say", RpcTarget::OthersBuffered, ValueArray{"bob's"});
    view->RPC("Say", RpcTarget::OthersBuffered, "2");
    view->RPC("Say", RpcTarget::Others, "not kept");
    view->RPC("Say", RpcTarget::AllBufferedViaServer, "3");
    RunFrames(1);
    bob.Disconnect();

    RoomClient& late = Peer("9");
    late.Pump();
    EXPECT_THAT(Calls(late), ElementsAre("7 Say [\"1\"] from #1", "7 Say [\"2\"] from #1", "7 Say [\"3\"] from #1"));
}

TEST_F(NetworkViewTest, OutsideARoomAViewHasNoOwnerNoControllerAndIsNotMine) {
    world().Disconnect();
    RunFrames(1);
    EXPECT_FALSE(view->IsMine());
    EXPECT_EQ(view->Owner(), nullptr);
    EXPECT_EQ(view->ControllerActorNr(), -1);
}

TEST_F(NetworkViewTest, TheMasterHoldsOwnerlessSceneViewsAndThoseADepartedOwnerHad) {
    RoomClient& ann = Peer("7");
    EXPECT_TRUE(view->IsMine()) << "the world's client made the room";
    EXPECT_EQ(view->ControllerActorNr(), 1);

    // The controller may give a view away even where nobody may take it. The new owner shows on
    // the calling side at once, before any frame.
    ASSERT_TRUE(view->TransferOwnership(*world().CurrentRoom()->GetPlayer(2)));
    EXPECT_FALSE(view->IsMine());
    EXPECT_EQ(view->Owner()->ActorNumber(), 2);
    EXPECT_FALSE(view->RequestOwnership()) << "a fixed view is not taken";
    EXPECT_TRUE(log->Has(LogLevel::Error, "Realtime: view 7 cannot be taken: its owner keeps it."));

    ann.Disconnect();
    RunFrames(1);
    EXPECT_EQ(view->Owner(), nullptr);
    EXPECT_TRUE(view->IsMine()) << "back to the master when its owner left";

    RoomClient& bob = Peer("8");
    ASSERT_TRUE(world().SetMasterClient(*world().CurrentRoom()->GetPlayer(3)));
    RunFrames(1);
    bob.Pump();
    EXPECT_FALSE(view->IsMine()) << "an ownerless scene view follows the master";
    EXPECT_EQ(view->ControllerActorNr(), 3);
}

TEST_F(NetworkViewTest, AnyPlayerTakesATakeoverView) {
    RoomClient& ann = Peer("7");
    view->ownershipTransfer = realtime::OwnershipOption::Takeover;
    ASSERT_TRUE(view->TransferOwnership(*world().CurrentRoom()->GetPlayer(2)));
    ann.Pump();
    // Actor 2 owns the view at this point, yet the request succeeds at once on the calling side
    // and still holds after a frame has been run.
    EXPECT_TRUE(view->RequestOwnership());
    EXPECT_TRUE(view->IsMine());
    RunFrames(1);
    EXPECT_TRUE(view->IsMine());
}

}  // namespace

namespace {

// Notes its lifecycle and the instantiation it was made by.
class Made : public realtime::NetworkBehaviour {
public:
    // Static, because Instantiate builds the component and runs its first steps before a test
    // could reach the instance. The tests share the list, so SetUp clears it.
    static inline std::vector<std::string> steps;
    void Awake() override { steps.push_back("Awake"); }
    void OnEnable() override { steps.push_back("OnEnable"); }
    void Start() override { steps.push_back("Start"); }
    void OnPhotonInstantiate(const realtime::MessageInfo& info) override {
        steps.push_back("OnPhotonInstantiate " + realtime::Value(info.view->InstantiationData()).ToString() + " by #" +
                        std::to_string(info.sender ? info.sender->ActorNumber() : 0));
    }
};

class InstantiationTest : public NetworkViewTest {
protected:
    void SetUp() override {
        NetworkViewTest::SetUp();
        Made::steps.clear();
        realtime::InstantiationPool::Register(engine::Templates::FindOrRegister("Ball", [](engine::GameObject& root) {
            root.AddComponent<NetworkView>();
            root.AddComponent<Made>();
        }));
    }
    // A view id is the actor number times kViewsPerActor plus a running number from 1: actor 1's
    // first view is 1001, actor 2's second is 2002. The scan covers four actors with four views
    // each, enough for the objects made here, and leaves out scene view 7.
    static std::vector<NetworkView*> Balls() {
        std::vector<NetworkView*> balls;
        for (int actor = 1; actor < 5; ++actor) {
            for (int n = 1; n < 5; ++n) {
                if (auto* v = world().FindView(actor * NetworkView::kViewsPerActor + n)) balls.push_back(v);
            }
        }
        return balls;
    }
};

TEST_F(InstantiationTest, AnObjectIsMadeHereAtOnceAndOnTheOthersWithItsData) {
    RoomClient& ann = Peer("7");
    engine::GameObject* ball = world().Instantiate("Ball", {1, 2}, {}, 0, ValueArray{3, "red"});
    ASSERT_NE(ball, nullptr);
    // Everything up to OnPhotonInstantiate has run by the time Instantiate returns, so a component
    // has its data before Start, which waits for the next frame.
    EXPECT_THAT(Made::steps, ElementsAre("Awake", "OnEnable", "OnPhotonInstantiate [3, \"red\"] by #1"));
    RunFrames(1);
    EXPECT_EQ(Made::steps.back(), "Start");
    NetworkView* view = ball->GetComponent<NetworkView>();
    EXPECT_EQ(view->ViewID(), 1001);
    EXPECT_TRUE(view->IsMine());
    ann.Pump();
    EXPECT_TRUE(Recorder(ann).Heard("Instantiate 1001 Ball [3, \"red\"] from #1"));
}

TEST_F(InstantiationTest, ALateJoinerGetsThePlayersObjectsAndADepartedPlayerTakesItsOwnAway) {
    RoomClient& ann = Peer("7");
    ann.Instantiate("Ball", {0, 0}, {}, 0, ValueArray{1});
    ann.Instantiate("Ball", {0, 0}, {}, 0, ValueArray{2});
    world().Instantiate("Ball", {0, 0});
    RunFrames(1);
    ASSERT_EQ(Balls().size(), 3u);
    EXPECT_FALSE(world().FindView(2001)->IsMine());
    EXPECT_EQ(world().FindView(2001)->Owner()->ActorNumber(), 2);

    RoomClient& late = Peer("9");
    late.Pump();
    EXPECT_TRUE(Recorder(late).Heard("Instantiate 2001 Ball [1] from #2"));
    EXPECT_TRUE(Recorder(late).Heard("Instantiate 2002 Ball [2] from #2"));
    EXPECT_TRUE(Recorder(late).Heard("Instantiate 1001 Ball [] from #1"));

    ann.Disconnect();
    RunFrames(2);
    // Of the three balls, 2001 and 2002 were ann's, which leaves 1001. The service drops hers as
    // well, so the peer that joins next is not sent them.
    EXPECT_EQ(Balls().size(), 1u) << "ann's objects went with her";
    RoomClient& later = Peer("10");
    later.Pump();
    EXPECT_FALSE(Recorder(later).Heard("Instantiate 2001 Ball [1] from #2"));
}

TEST_F(InstantiationTest, LeavingTheRoomOrDroppingDestroysItsObjectsSoARejoinSpawnsAfreshAndSceneViewsStay) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"leaving", [] { world().LeaveRoom(); }},
        {"a drop", [this] { service->Drop(world(), realtime::DisconnectCause::ServerDisconnect); }},
    };
    // The first pass ends with a leave, so the second has to enter the same room again before its
    // connection is dropped. No ball may be left after either pass.
    for (const auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        if (!world().IsConnected()) {
            world().ConnectUsingSettings(*service);
            RunFrames(1);
        }
        world().JoinOrCreateRoom("room", {});
        RunFrames(1);
        ASSERT_TRUE(world().InRoom());
        world().Instantiate("Ball", {0, 0});
        end();
        RunFrames(2);
        EXPECT_TRUE(Balls().empty());
        ASSERT_NE(world().FindView(kViewId), nullptr) << "scene views stay";
        EXPECT_EQ(world().FindView(kViewId)->Owner(), nullptr);
    }
}

}  // namespace

namespace {

// Streams what a test puts in `out`, and keeps what it reads.
class Counter : public realtime::ObservedComponent {
public:
    ValueArray out;
    std::vector<ValueArray> read;
    // One method serves both directions, and the stream tells which. With out empty it writes no
    // value, and then nothing is sent. Reading takes as many values as Count() gives, so lists of
    // any length come through.
    void OnPhotonSerializeView(realtime::Stream& stream, const realtime::MessageInfo&) override {
        if (stream.IsWriting()) {
            for (const Value& v : out) stream.SendNext(v);
            return;
        }
        ValueArray got;
        for (std::size_t i = 0; i < stream.Count(); ++i) got.push_back(stream.ReceiveNext());
        read.push_back(got);
    }
};

class StreamTest : public NetworkViewTest {
protected:
    std::vector<std::string> Streams(RoomClient& peer) {
        std::vector<std::string> streams;
        for (const std::string& line : Recorder(peer).lines) {
            if (line.rfind("Stream", 0) == 0) streams.push_back(line);
        }
        return streams;
    }
};

TEST_F(StreamTest, TheOwnerStreamsAtTheSendRateAndWritingNothingSendsNothing) {
    RoomClient& ann = Peer("7");
    auto& counter = view->gameObject().AddComponent<Counter>();
    view->observedComponents.push_back(&counter);
    world().sendRate = 10;
    RunFor(1);
    ann.Pump();
    EXPECT_TRUE(Streams(ann).empty()) << "nothing written";

    counter.out = {std::int32_t{5}};
    RunFor(1);
    ann.Pump();
    // Ten a second, whatever the frame rate.
    EXPECT_GE(Streams(ann).size(), 9u);
    // One second at a send rate of 10 gives ten streams; one more or less is allowed for where the
    // second starts and ends within a send interval.
    EXPECT_LE(Streams(ann).size(), 11u);
    EXPECT_EQ(Streams(ann).front(), "Stream 7 [5] from #1");
}

TEST_F(StreamTest, TheBodySyncCopiesTheOwnersBodyOntoTheRemoteCopyAndOnlyTheOwnerIsHeard) {
    realtime::InstantiationPool::Register(engine::Templates::FindOrRegister("Walker", [](engine::GameObject& root) {
        auto& v = root.AddComponent<NetworkView>();
        // Kinematic, so that gravity does not move the copy between streams.
        root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Adding the sync component is not enough: the view streams what is listed in
        // observedComponents.
        v.observedComponents.push_back(&root.AddComponent<realtime::RigidbodyView>());
    }));
    RoomClient& ann = Peer("7");
    RoomClient& bob = Peer("8");
    ann.Instantiate("Walker", {0, 0});
    RunFrames(1);
    NetworkView* copy = world().FindView(2001);
    ASSERT_NE(copy, nullptr);
    auto* body = copy->gameObject().GetComponent<engine::Rigidbody2D>();

    // bob is actor 3 and view 2001 belongs to actor 2, so this stream has to be ignored and the
    // body stays where it was made.
    bob.SendStream(2001, {engine::Vector2{9, 9}, engine::Vector2{9, 9}});
    RunFrames(1);
    EXPECT_EQ(body->position(), (engine::Vector2{0, 0})) << "bob does not control ann's view";

    // A stream carries the position first, then the velocity. Steps 1 to 3 send (1, 2), (2, 4) and
    // (3, 6), and the last one decides where the body stands. These are small whole numbers that a
    // float holds exactly, so they can be compared for equality.
    for (int step = 1; step <= 3; ++step) {
        const auto at = static_cast<float>(step);
        ann.SendStream(2001, {engine::Vector2{at, 2 * at}, engine::Vector2{1, 2}});
        RunFrames(1);
    }
    EXPECT_EQ(body->position(), (engine::Vector2{3, 6}));
    EXPECT_EQ(body->velocity(), (engine::Vector2{1, 2}));
}

}  // namespace
