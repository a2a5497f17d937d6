#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"
#include "platform/realtime/NetworkView.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/SynchronizedAnimationPosition.h"
#include "rooms/SynchronizedAnimationTrigger.h"
#include "rooms/SynchronizedGeneric.h"
#include "support/SyncRoomFixture.h"

namespace {

using testsupport::SyncRoomTest;
using Strings = std::vector<std::string>;

class SyncAnimationTest : public SyncRoomTest {
protected:
    SynchronizedAnimationPosition& Position(float interval = 10) {
        auto& sync = Shared<SynchronizedAnimationPosition>("Windmill");
        sync.animator = &Spinning(sync.gameObject());
        sync.interval = interval;
        return sync;
    }
    static float TimeOf(const SynchronizedAnimationPosition& sync) {
        return sync.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    }
};

TEST_F(SyncAnimationTest, OwnerBroadcastsAtTheFirstStepOnceTheRoomIsReadyThenEveryInterval) {
    // The room layer as between two rooms: nothing goes out.
    Pellmoor_Network::initialized() = false;
    Position();
    Run(2);
    EXPECT_TRUE(Calls(*first, "SetAnimationTime").empty());

    Pellmoor_Network::initialized() = true;
    Run(0.05);
    ASSERT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);
    EXPECT_EQ(Calls(*second, "SetAnimationTime").size(), 1U);
    // The world's spinning position, whole loops included: 2 s of a 4 s loop.
    EXPECT_NEAR(std::stof(Calls(*first, "SetAnimationTime")[0].substr(1)), 0.5, 0.02);
    Run(9.8);
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);
    Run(0.4);
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 2U);
    Run(10);
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 3U);
    // The owner asks nobody.
    EXPECT_TRUE(Calls(*first, "RequestAnimationTime").empty());
}

// A late joiner asks the master once a second until a state reaches it,
// by the answer to it alone or by the owner's broadcast; a room change
// sends it back to asking.
TEST_F(SyncAnimationTest, FollowerAsksOnceASecondUntilAStateArrives) {
    MasterTo(*first);
    int view = kView;
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "answer" : "broadcast");
        auto& sync = Shared<SynchronizedAnimationPosition>("Windmill", ++view);
        sync.animator = &Spinning(sync.gameObject());
        Run(3.5);
        const Strings asked = Calls(*first, "RequestAnimationTime", view);
        EXPECT_GE(asked.size(), 3U);
        EXPECT_LE(asked.size(), 4U);
        for (const std::string& call : asked) EXPECT_EQ(call, "[" + std::to_string(OwnActor()) + "]");
        // Only the master is asked.
        EXPECT_TRUE(Calls(*second, "RequestAnimationTime", view).empty());

        if (answer) {
            Tell(*first, "SetAnimationTime", {2.25f}, view);
        } else {
            first->Rpc(view, "SetAnimationTime", realtime::RpcTarget::Others, {2.25f});
            Run(0.05);
        }
        EXPECT_NEAR(TimeOf(sync), 2.25, 0.02);
        const std::size_t synced = Calls(*first, "RequestAnimationTime", view).size();
        Run(3);
        EXPECT_EQ(Calls(*first, "RequestAnimationTime", view).size(), synced);

        EventManager::TriggerEvent("OnPhotonConnect");
        Run(1.05);
        EXPECT_EQ(Calls(*first, "RequestAnimationTime", view).size(), synced + 1);
    }
}

// Only the device that controls the view speaks for it, and only with a
// finite value: anything else is dropped and the follower keeps asking.
TEST_F(SyncAnimationTest, FollowerDropsStatesFromOthersAndValuesThatAreNotFinite) {
    MasterTo(*first);
    auto& sync = Position();
    Run(0.5);
    struct Row {
        const char* name;
        localservices::ScriptedPeer* from;
        float value;
    } rows[] = {
        {"not the master", second, 1.5f},
        {"nan", first, std::numeric_limits<float>::quiet_NaN()},
        {"infinite", first, std::numeric_limits<float>::infinity()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const float before = TimeOf(sync);
        Tell(*row.from, "SetAnimationTime", {row.value});
        EXPECT_NEAR(TimeOf(sync), before + 0.05 / 4, 0.01);
        EXPECT_FALSE(sync._haveSyncedAtLeastOnce);
    }
    EXPECT_EQ(CountLogs("SynchronizedAnimationPosition: dropped a state that is not a finite number."), 2);
    const std::size_t asked = Calls(*first, "RequestAnimationTime").size();
    Run(1.1);
    EXPECT_GT(Calls(*first, "RequestAnimationTime").size(), asked);
}

// A request is answered by the owner alone, to the asker alone; a master
// that has handed the view on ignores it, and so does the owner for an
// asker who is no longer in the room.
TEST_F(SyncAnimationTest, RequestsAreAnsweredByTheOwnerToTheAskerAlone) {
    auto& sync = Position(1000);
    Run(0.1);
    ASSERT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);
    ASSERT_EQ(Calls(*second, "SetAnimationTime").size(), 1U);

    second->Rpc(kView, "RequestAnimationTime", realtime::RpcTarget::MasterClient, {Actor(*second)});
    Run(0.1);
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);
    EXPECT_EQ(Calls(*second, "SetAnimationTime").size(), 2U);

    // A request naming a player who has gone.
    const int gone = Actor(*second);
    second->client().LeaveRoom();
    Run(0.2);
    ASSERT_EQ(WorldRoom().PlayerCount(), 2);
    first->Rpc(kView, "RequestAnimationTime", realtime::RpcTarget::MasterClient, {gone});
    Run(0.1);
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);

    // The master hands the view to the other device: asked, it stays silent.
    ASSERT_TRUE(sync.photonView()->TransferOwnership(*WorldRoom().GetPlayer(Actor(*first))));
    Run(0.1);
    localservices::ScriptedPeer& third = Peer("46");
    third.JoinByName("plaza");
    Run(0.5);
    third.Rpc(kView, "RequestAnimationTime", realtime::RpcTarget::MasterClient, {Actor(third)});
    Run(0.1);
    EXPECT_TRUE(Calls(third, "SetAnimationTime").empty());
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);
    EXPECT_FALSE(sync.photonView()->IsMine());
}

// Losing focus, the owner hands the view to the last other player of the
// room; coming back, the animation has moved on by the wall clock's time
// away, though no frame ran meanwhile.
TEST_F(SyncAnimationTest, FocusLossHandsTheViewOnAndFocusCatchesUpFromTheWallClock) {
    auto& sync = Position();
    Run(0.5);
    ASSERT_TRUE(sync.photonView()->IsMine());
    const float before = TimeOf(sync);

    engine::World::SetApplicationFocused(false);
    EXPECT_TRUE(LogMentions("SynchronizedGeneric: Transferring ownership to user 45"));
    EXPECT_EQ(sync.photonView()->OwnerActorNr(), Actor(*second));
    engine::WallClock::Advance(3);
    engine::World::SetApplicationFocused(true);

    // 0.125 of the loop plus 3 of its 4 seconds.
    const float expected = std::fmod((3 + before * 4) / 4, 1.0f);
    EXPECT_NEAR(TimeOf(sync), expected, 0.01);
    EXPECT_NEAR(before, 0.125, 0.02);
}

TEST_F(SyncAnimationTest, OwnerFiresTheTriggersInTurnForEveryone) {
    auto& sync = Shared<SynchronizedAnimationTrigger>("Fountain");
    sync.animator = &Spinning(sync.gameObject());
    sync.triggerNames = {"a", "b", "c"};
    sync.interval = 1;
    Strings states;
    for (int i = 0; i < 4; ++i) {
        Run(i == 0 ? 0.5 : 1);
        states.push_back(sync.animator->GetCurrentAnimatorStateInfo(0).name);
    }
    EXPECT_EQ(Calls(*first, "DoTrigger"), (Strings{"[0]", "[1]", "[2]", "[0]"}));
    EXPECT_EQ(Calls(*second, "DoTrigger"), (Strings{"[0]", "[1]", "[2]", "[0]"}));
    EXPECT_EQ(states, (Strings{"A", "B", "C", "A"}));
}

TEST_F(SyncAnimationTest, FollowerFiresTheMastersTriggersAndIgnoresIndicesOutsideTheList) {
    MasterTo(*first);
    auto& sync = Shared<SynchronizedAnimationTrigger>("Fountain");
    sync.animator = &Spinning(sync.gameObject());
    sync.triggerNames = {"a", "b", "c"};
    Run(0.5);
    struct Row {
        int index;
        localservices::ScriptedPeer* from;
        const char* state;
    } rows[] = {{1, first, "B"}, {3, first, "B"}, {-1, first, "B"}, {2, second, "B"}, {2, first, "C"}};
    for (const Row& row : rows) {
        ASSERT_TRUE(row.from->Rpc(kView, "DoTrigger", realtime::RpcTarget::All, {row.index}));
        Run(0.05);
        EXPECT_EQ(sync.animator->GetCurrentAnimatorStateInfo(0).name, row.state) << row.index;
    }
}

// Nobody is brought up to date on triggers: a device that comes in after a
// few hears the next one in turn and nothing before it, and the world,
// following an owner that fired while it was away, asks for none and fires
// the first that reaches it.
TEST_F(SyncAnimationTest, ALateJoinerFiresOnlyTheNextTriggerInTurn) {
    auto& owned = Shared<SynchronizedAnimationTrigger>("Fountain");
    owned.animator = &Spinning(owned.gameObject());
    owned.triggerNames = {"a", "b", "c"};
    owned.interval = 1;
    Run(1.2);
    ASSERT_EQ(Calls(*first, "DoTrigger"), (Strings{"[0]", "[1]"}));
    localservices::ScriptedPeer& late = Peer("46");
    late.JoinByName("plaza");
    Run(0.5);
    ASSERT_EQ(WorldRoom().PlayerCount(), 4);
    EXPECT_TRUE(Calls(late, "DoTrigger").empty());
    Run(1);
    EXPECT_EQ(Calls(late, "DoTrigger"), (Strings{"[2]"}));

    MasterTo(*first);
    const int view = kView + 1;
    for (const int index : {0, 1}) ASSERT_TRUE(first->Rpc(view, "DoTrigger", realtime::RpcTarget::All, {index}));
    Run(0.1);
    auto& followed = Shared<SynchronizedAnimationTrigger>("Fountain", view);
    followed.animator = &Spinning(followed.gameObject());
    followed.triggerNames = {"a", "b", "c"};
    Run(3);
    EXPECT_EQ(followed.animator->GetCurrentAnimatorStateInfo(0).name, "Spin");
    EXPECT_TRUE(Calls(*first, "RequestAnimationTime", view).empty());
    ASSERT_TRUE(first->Rpc(view, "DoTrigger", realtime::RpcTarget::All, {2}));
    Run(0.05);
    EXPECT_EQ(followed.animator->GetCurrentAnimatorStateInfo(0).name, "C");
}

TEST_F(SyncAnimationTest, TriggerWithoutNamesLogsAnErrorAndSendsNothing) {
    auto& sync = Shared<SynchronizedAnimationTrigger>("Fountain");
    sync.animator = &Spinning(sync.gameObject());
    sync.interval = 1;
    Run(3);
    EXPECT_TRUE(LogMentions("SynchronizedAnimationTrigger on Fountain: no trigger names, nothing will be sent."));
    EXPECT_TRUE(Calls(*first, "DoTrigger").empty());
}

// The sibling of the value component: a clock that answers "OnWantsSync"
// with its value, now or when told to, and takes "OnSync".
class SharedClock : public engine::Component {
public:
    float value = 4.5f;
    bool answerLater = false;
    engine::GameObject* asker = nullptr;
    Strings heard;

    void Answer() {
        float now = value;
        asker->SendMessage("DoSync", now);
        asker = nullptr;
    }

    void Awake() override {
        Component::Answer<engine::GameObject*>("OnWantsSync", [this](engine::GameObject* object) {
            heard.push_back("OnWantsSync");
            asker = object;
            if (!answerLater) Answer();
        });
        Component::Answer<float>("OnSync", [this](float synced) {
            heard.push_back("OnSync");
            value = synced;
        });
    }
};

TEST_F(SyncAnimationTest, ValueComesFromTheSiblingAndGoesToIt) {
    auto& sync = Shared<SynchronizedGeneric>("Bullets");
    auto& clock = sync.gameObject().AddComponent<SharedClock>();
    Run(0.1);
    EXPECT_EQ(Calls(*first, "SetAnimationTime"), (Strings{"[4.5]"}));
    EXPECT_EQ(Calls(*second, "SetAnimationTime"), (Strings{"[4.5]"}));

    // A request waits for the sibling's answer, which goes to the asker alone.
    clock.answerLater = true;
    clock.value = 6;
    second->Rpc(kView, "RequestAnimationTime", realtime::RpcTarget::MasterClient, {Actor(*second)});
    Run(0.1);
    EXPECT_EQ(sync._actorsRequestingTime, (std::vector<int>{Actor(*second)}));
    clock.Answer();
    Run(0.1);
    EXPECT_EQ(Calls(*second, "SetAnimationTime"), (Strings{"[4.5]", "[6]"}));
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);
    EXPECT_TRUE(sync._actorsRequestingTime.empty());

    // An asker who leaves before the sibling answers gets nothing, and nobody else does.
    first->Rpc(kView, "RequestAnimationTime", realtime::RpcTarget::MasterClient, {Actor(*first)});
    Run(0.1);
    first->client().LeaveRoom();
    Run(0.2);
    clock.Answer();
    Run(0.1);
    EXPECT_EQ(Calls(*second, "SetAnimationTime").size(), 2U);
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);

    // Following: the master's value goes to the sibling; the sibling's
    // "RequestSync" asks the master at once.
    MasterTo(*second);
    Tell(*second, "SetAnimationTime", {8.25f});
    EXPECT_EQ(clock.value, 8.25f);
    EXPECT_TRUE(sync._haveSyncedAtLeastOnce);
    const std::size_t asked = Calls(*second, "RequestAnimationTime").size();
    sync.gameObject().SendMessage("RequestSync", engine::SendMessageOptions::DontRequireReceiver);
    Run(0.05);
    EXPECT_EQ(Calls(*second, "RequestAnimationTime").size(), asked + 1);
}

// Losing focus, the owner of the value hands it to the last other player
// of the room (user 45, not 44). This device stays master but speaks no
// more: no broadcast, no answer, and only the new owner's value reaches its
// sibling. When that owner leaves, the view falls back to the master, which
// broadcasts through its sibling again within the interval.
TEST_F(SyncAnimationTest, ValueOwnerHandsOnAtFocusLossAndFollowsTheNewOwner) {
    auto& sync = Shared<SynchronizedGeneric>("Bullets");
    sync.interval = 1;
    auto& clock = sync.gameObject().AddComponent<SharedClock>();
    Run(0.1);
    ASSERT_EQ(Calls(*first, "SetAnimationTime"), (Strings{"[4.5]"}));

    engine::World::SetApplicationFocused(false);
    engine::World::SetApplicationFocused(true);
    EXPECT_TRUE(LogMentions("SynchronizedGeneric: Transferring ownership to user 45"));
    EXPECT_EQ(sync.photonView()->OwnerActorNr(), Actor(*second));
    EXPECT_EQ(WorldRoom().MasterClientId(), OwnActor());

    clock.heard.clear();
    first->Rpc(kView, "RequestAnimationTime", realtime::RpcTarget::MasterClient, {Actor(*first)});
    Run(2);
    EXPECT_TRUE(clock.heard.empty());
    EXPECT_TRUE(sync._actorsRequestingTime.empty());
    EXPECT_EQ(Calls(*first, "SetAnimationTime").size(), 1U);
    EXPECT_EQ(Calls(*second, "SetAnimationTime").size(), 1U);

    Tell(*first, "SetAnimationTime", {2.0f});
    EXPECT_EQ(clock.value, 4.5f);
    EXPECT_FALSE(sync._haveSyncedAtLeastOnce);
    second->Rpc(kView, "SetAnimationTime", realtime::RpcTarget::Others, {7.5f});
    Run(0.05);
    EXPECT_EQ(clock.value, 7.5f);
    EXPECT_EQ(clock.heard, (Strings{"OnSync"}));
    EXPECT_TRUE(sync._haveSyncedAtLeastOnce);

    // The first device heard the new owner's broadcast too.
    const Strings heard = Calls(*first, "SetAnimationTime");
    second->client().LeaveRoom();
    Run(1.2);
    ASSERT_TRUE(sync.photonView()->IsMine());
    EXPECT_EQ(clock.heard, (Strings{"OnSync", "OnWantsSync"}));
    Strings expected = heard;
    expected.push_back("[7.5]");
    EXPECT_EQ(Calls(*first, "SetAnimationTime"), expected);
}

TEST_F(SyncAnimationTest, ValueWithoutSiblingLogsErrorsSendsNothingAndIsOnlyMarkedSynced) {
    auto& sync = Shared<SynchronizedGeneric>("Bullets");
    Run(0.1);
    EXPECT_TRUE(LogMentions("SendMessage OnWantsSync has no receiver!"));
    EXPECT_TRUE(Calls(*first, "SetAnimationTime").empty());

    MasterTo(*first);
    Tell(*first, "SetAnimationTime", {3.0f});
    EXPECT_TRUE(LogMentions("SendMessage OnSync has no receiver!"));
    EXPECT_TRUE(sync._haveSyncedAtLeastOnce);
}

}  // namespace
