#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/Messenger.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"
#include "platform/realtime/NetworkView.h"
#include "player/PlayerChannels.h"
#include "player/Player_Collisions.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "player/Pseudo3DPlatform.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/HopRoomFixture.h"
#include "support/PhysicsObjects.h"
#include "support/RoomEntryFixture.h"
#include "world/SitPoint.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;
using realtime::Value;
using testsupport::HopRoomTest;
using testsupport::SeatAt;

// The home island's player: a hop without a view, hopped by its channel.
class OfflineHopTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = &GameObject::Create("Player");
        hop = &player->AddComponent<Player_Hop>();
        hop->inputChannel = &channel;
        RunFixedSteps(2);
    }

    // Steps until the hop lands; the peak and the step it landed in.
    struct Flight {
        float peak = 0;
        int landedIn = 0;
    };
    Flight Fly() {
        Flight flight;
        for (int step = 1; step <= 100; ++step) {
            RunFixedSteps(1);
            flight.peak = std::max(flight.peak, hop->zPos);
            if (hop->zPos == 0 && hop->hopProgress == 0) {
                flight.landedIn = step;
                break;
            }
        }
        return flight;
    }

    InputChannel channel;
    GameObject* player = nullptr;
    Player_Hop* hop = nullptr;
};

// At the 0.02 s step a hop rises for a quarter second and lands in its 26th
// step; a high hop has twice the height in the same time.
TEST_F(OfflineHopTest, HopsPeakAtTheirHeightAndLandInTheTwentySixthStep) {
    struct Row {
        const char* name;
        bool high;
        float peak;
    };
    const std::vector<Row> rows = {{"a normal hop", false, 5.4f}, {"a high hop", true, 10.8f}};
    for (const Row& row : rows) {
        hop->nextJumpIsHighJump = row.high;
        channel.RaiseHop();
        EXPECT_EQ(hop->zVel, row.high ? 80 : 40) << row.name;
        const Flight flight = Fly();
        EXPECT_NEAR(flight.peak, row.peak, 0.05f) << row.name;
        EXPECT_EQ(flight.landedIn, 26) << row.name;
        EXPECT_TRUE(hop->Grounded()) << row.name;
        RunFixedSteps(2);
    }
}

// Off a ledge the player may still hop for the coyote time; later in the
// same fall the hop does nothing, and a hop in the air never starts another.
TEST_F(OfflineHopTest, AFallingPlayerMayHopOnlyInTheCoyoteWindow) {
    struct Row {
        const char* name;
        int stepsFallen;
        bool hops;
    };
    const std::vector<Row> rows = {
        {"at once", 1, true},
        {"within a quarter second", 11, true},
        {"after a quarter second", 13, false},
    };
    for (const Row& row : rows) {
        RunFixedSteps(3);
        ASSERT_TRUE(hop->Grounded()) << row.name;
        // As after walking off a raised platform.
        hop->zPos = 10;
        RunFixedSteps(row.stepsFallen);
        ASSERT_GT(hop->zPos, 0) << row.name;
        channel.RaiseHop();
        EXPECT_EQ(hop->hopProgress > 0, row.hops) << row.name;
        if (row.hops) {
            // The hop closed the window: a second request in the air is not one.
            RunFixedSteps(2);
            const float progress = hop->hopProgress;
            channel.RaiseHop();
            EXPECT_EQ(hop->hopProgress, progress) << row.name;
        }
        for (int i = 0; i < 200 && !hop->Grounded(); ++i) RunFixedSteps(1);
    }
}

// In a no-jump zone a hop is refused; a player in the air sinks at five per
// second and a running hop ends four times as fast.
TEST_F(OfflineHopTest, ANoJumpZoneRefusesHopsAndBringsPlayersDown) {
    hop->noJumpAllowed = true;
    channel.RaiseHop();
    EXPECT_EQ(hop->hopProgress, 0);
    EXPECT_EQ(hop->zVel, 0);

    hop->zPos = 3;
    RunFixedSteps(10);
    EXPECT_NEAR(hop->zPos, 2, 1e-4f);

    hop->noJumpAllowed = false;
    hop->zPos = 0;
    RunFixedSteps(2);
    channel.RaiseHop();
    ASSERT_EQ(hop->hopProgress, 0.5f);
    hop->noJumpAllowed = true;
    RunFixedSteps(2);
    EXPECT_NEAR(hop->hopProgress, 0.5f - 2 * 4 * 0.02f, 1e-5f);
}

// Offline the seat lives on the player: it hops onto the seat, a hop stands
// it up at the return point and clears the seat.
TEST_F(OfflineHopTest, OfflineSeatsAreKeptOnThePlayer) {
    SitPoint& seat = SeatAt({3, 1, 0}, {3, -1, 0});
    RunFixedSteps(1);
    hop->HopToSeatOffline(&seat);
    RunFixedSteps(30);
    EXPECT_EQ(hop->GetSittingOn(), std::optional<std::string>(seat.uid()));
    EXPECT_EQ(hop->GetSitPoint(), &seat);
    EXPECT_EQ(player->transform().position(), Vector3(3, 1, 0));

    channel.RaiseHop();
    EXPECT_EQ(hop->GetSittingOn(), std::nullopt);
    RunFixedSteps(30);
    EXPECT_EQ(hop->GetSitPoint(), nullptr);
    EXPECT_EQ(player->transform().position(), Vector3(3, -1, 0));
    EXPECT_EQ(hop->hopProgress, 0);
}

// Every hop call is carried out only when it comes from the player's own
// user; another user's, or a user id that is not a number, is ignored.
TEST_F(HopRoomTest, HopCallsAreObeyedOnlyFromThePlayersOwnUser) {
    localservices::ScriptedPeer& owner = Peer("44");
    Player_Controller_Mobile* ownersPlayer = PeerPlayer(owner, {30, 30}, "44");
    ASSERT_NE(ownersPlayer, nullptr);
    localservices::ScriptedPeer& stranger = Peer("45");
    stranger.JoinByName("plaza");
    localservices::ScriptedPeer& unnamed = Peer("44x");
    unnamed.JoinByName("plaza");
    Run(0.5);
    SitPoint& seat = SeatAt({33, 30, 0}, {33, 28, 0});
    Run(0.1);

    struct Sender {
        const char* name;
        localservices::ScriptedPeer* peer;
        bool obeyed;
    };
    const std::vector<Sender> senders = {
        {"the player's own user", &owner, true},
        {"another user", &stranger, false},
        {"a user id that is not a number", &unnamed, false},
    };
    struct Call {
        const char* method;
        realtime::ValueArray arguments;
        // Whether the player shows the call's effect in a fixed step.
        std::function<bool(const Player_Hop&)> done;
    };
    const std::vector<Call> calls = {
        {"HopInPlaceRPC", {}, [](const Player_Hop& hop) { return hop.hopProgress > 0; }},
        {"StifledHopRPC", {}, [](const Player_Hop& hop) { return hop.hoppedInPlace; }},
        {"HopToSeatRPC",
         {Value(seat.uid())},
         [&](const Player_Hop&) { return SeatOf(owner.client().LocalPlayer()).has_value(); }},
        {"HopToPointRPC", {Value(Vector2{31, 31})}, [](const Player_Hop& hop) { return hop.hopProgress > 0; }},
    };
    for (const Call& call : calls) {
        for (const Sender& sender : senders) {
            const std::string row = std::string(call.method) + " from " + sender.name;
            sender.peer->Rpc(ViewOf(*ownersPlayer), call.method, realtime::RpcTarget::All, call.arguments);
            bool done = false;
            // Frame by frame: a stifled hop shows for one fixed step only.
            for (int frame = 0; frame < 6; ++frame) {
                Frames(1.0 / 60, false);
                done = done || call.done(Hop(*ownersPlayer));
            }
            EXPECT_EQ(done, sender.obeyed) << row;
            // Back to standing on the ground before the next row.
            Run(0.7);
            owner.SetPlayerProperties({{"s", Value()}});
            Run(0.7);
        }
    }
}

// A hop to a point lands there on every device; a point that is not finite
// is dropped.
TEST_F(HopRoomTest, AHopToAPointLandsThereAndANonFinitePointIsDropped) {
    auto* view = own->gameObject().GetComponent<realtime::NetworkView>();
    view->RPC("HopToPointRPC", realtime::RpcTarget::All, Vector2{42, 43});
    Run(0.7);
    EXPECT_EQ(At(*own), Vector3(42, 43, 0));
    EXPECT_EQ(Hop(*own).hopProgress, 0);
    EXPECT_TRUE(log->Has(LogLevel::Info, "Hop to point: (42, 43)"));

    view->RPC("HopToPointRPC", realtime::RpcTarget::All, Vector2{std::numeric_limits<float>::quiet_NaN(), 1});
    view->RPC("HopToPointRPC", realtime::RpcTarget::All, Vector2{std::numeric_limits<float>::infinity(), 1});
    Run(0.7);
    EXPECT_EQ(At(*own), Vector3(42, 43, 0));
    EXPECT_EQ(CountLogs("dropped: the point is not finite"), 2);
}

// Two users tap the same free seat: the request the server relays first
// seats its player; the second hop does not happen.
TEST_F(HopRoomTest, TheServersOrderSettlesARaceForASeat) {
    localservices::ScriptedPeer& rival = Peer("44");
    Player_Controller_Mobile* rivals = PeerPlayer(rival, {38, 40}, "44");
    ASSERT_NE(rivals, nullptr);
    SitPoint& seat = SeatAt({40, 44, 0}, {40, 42, 0});
    Run(0.1);
    struct Row {
        const char* name;
        bool ownFirst;
    };
    const std::vector<Row> rows = {{"the own request relayed first", true}, {"the rival's relayed first", false}};
    for (const Row& row : rows) {
        auto sendRival = [&] {
            rival.Rpc(ViewOf(*rivals), "HopToSeatRPC", realtime::RpcTarget::AllViaServer, {Value(seat.uid())});
        };
        if (!row.ownFirst) {
            sendRival();
            rival.Pump();
        }
        Hop(*own).HopToSeat(&seat);
        if (row.ownFirst) sendRival();
        Run(1);
        Player_Controller_Mobile& winner = row.ownFirst ? *own : *rivals;
        Player_Controller_Mobile& loser = row.ownFirst ? *rivals : *own;
        EXPECT_EQ(Hop(winner).GetSitPoint(), &seat) << row.name;
        EXPECT_EQ(Hop(loser).GetSitPoint(), nullptr) << row.name;
        EXPECT_EQ(SitPoint::GetActorFromUID(seat.uid()),
                  row.ownFirst ? World().LocalPlayer().ActorNumber() : rival.client().LocalPlayer().ActorNumber())
            << row.name;
        EXPECT_NE(At(loser), Vector3(40, 44, 0)) << row.name;
        // Up again.
        if (row.ownFirst)
            Hop(*own).HopToSeat(nullptr);
        else
            rival.Rpc(ViewOf(*rivals), "HopToSeatRPC", realtime::RpcTarget::AllViaServer, {Value()});
        Run(1);
        ASSERT_EQ(SitPoint::GetActorFromUID(seat.uid()), -1) << row.name;
        Place(*own, {40, 40});
        Place(*rivals, {38, 40});
        Run(0.2);
    }
}

// Sitting holds the player on the seat with colliders and movement off;
// standing up lands at the return point with both back. Each change is
// broadcast.
TEST_F(HopRoomTest, StandingUpLandsAtTheReturnPointWithCollidersAndMovementBack) {
    struct Watcher {
        std::vector<bool> heard;
        void Heard(bool seated) { heard.push_back(seated); }
    } watcher;
    Messenger::AddListener("PLAYER_HOP_TO_SEAT", &watcher, &Watcher::Heard);
    SitPoint& seat = SeatAt({40, 44, 0}, {41, 42, 0});
    Run(0.1);

    Hop(*own).HopToSeat(&seat);
    Run(1);
    EXPECT_EQ(SeatOf(World().LocalPlayer()), std::optional<std::string>(seat.uid()));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Seated in seat: " + seat.uid()));
    EXPECT_EQ(At(*own), Vector3(40, 44, 0));
    EXPECT_FALSE(own->playerCollisions->_curEnabled);
    EXPECT_FALSE(own->playerMovement->movementEnabled());
    // Held there.
    Place(*own, {45, 45});
    Run(0.1);
    EXPECT_EQ(At(*own), Vector3(40, 44, 0));

    Hop(*own).HopToSeat(nullptr);
    Run(1);
    EXPECT_EQ(SeatOf(World().LocalPlayer()), std::nullopt);
    EXPECT_TRUE(log->Has(LogLevel::Info, "Vacating seat."));
    EXPECT_EQ(At(*own), Vector3(41, 42, 0));
    EXPECT_TRUE(own->playerCollisions->_curEnabled);
    EXPECT_TRUE(own->playerMovement->movementEnabled());
    EXPECT_EQ(watcher.heard, (std::vector<bool>{true, false}));
    Messenger::RemoveListener("PLAYER_HOP_TO_SEAT", &watcher, &Watcher::Heard);
}

// Hopping in place on a seat stands the player up, except in pair-world and
// land rooms, where it hops on a jumpable seat and does nothing on another.
TEST_F(HopRoomTest, AHopInPlaceOnASeatDependsOnTheRoomAndTheSeat) {
    SitPoint& seat = SeatAt({40, 44, 0}, {40, 42, 0});
    Run(0.1);
    struct Row {
        const char* name;
        TizmoRoomType type;
        bool jumpable;
        bool staysSeated;
        bool hops;
    };
    const std::vector<Row> rows = {
        {"a voice space", TizmoRoomType::JubbChat, true, false, true},
        {"a private land", TizmoRoomType::PRIVATE_V2, true, false, true},
        {"a pair world, jumpable seat", TizmoRoomType::Dating, true, true, true},
        {"a pair world, fixed seat", TizmoRoomType::Dating, false, true, false},
        {"a land, jumpable seat", TizmoRoomType::NftLand, true, true, true},
        {"a land, fixed seat", TizmoRoomType::NftLand, false, true, false},
    };
    Pellmoor_Network* network = Pellmoor_Network::Instance();
    ASSERT_NE(network, nullptr);
    for (const Row& row : rows) {
        network->roomType = row.type;
        seat.jumpable = row.jumpable;
        Hop(*own).HopToSeat(&seat);
        Run(1);
        ASSERT_EQ(Hop(*own).GetSitPoint(), &seat) << row.name;
        Hop(*own).HopInPlace();
        Run(0.1);
        EXPECT_EQ(SeatOf(World().LocalPlayer()).has_value(), row.staysSeated) << row.name;
        // A stand-up is itself a hop.
        EXPECT_EQ(Hop(*own).hopProgress > 0, row.hops) << row.name;
        Run(1);
        if (row.staysSeated) {
            Hop(*own).HopToSeat(nullptr);
            Run(1);
        }
        ASSERT_EQ(SeatOf(World().LocalPlayer()), std::nullopt) << row.name;
    }
}

// A player below the ground of a pit it has walked out of is put back.
TEST_F(HopRoomTest, APlayerCannotWalkOutOfAPitBelowTheGround) {
    GameObject& object = GameObject::Create("Pit");
    object.transform().SetPosition({60, 60, 0});
    auto& pit = object.AddComponent<Pseudo3DPlatform>();
    pit.height = -2;
    pit.netId = 7;
    Run(0.1);
    Player_Hop& hop = Hop(*own);
    hop._oldPlatform = &pit;
    hop.zPos = -1;
    Run(0.05);
    const Vector3 held = At(*own);
    Place(*own, {held.x + 3, held.y});
    hop._oldPlatform = &pit;
    hop.zPos = -1;
    RunFixedSteps(1);
    EXPECT_EQ(At(*own), held);
}

// Standing exactly at a teleporting platform's height sends the player to
// the platform's target at its teleportZ; above the height, falling onto
// it, nothing happens until the landing.
TEST_F(HopRoomTest, LandingAtATeleportingPlatformsHeightSendsThePlayerToItsTarget) {
    struct Row {
        const char* name;
        float height;
        float startZ;
        float teleportZ;
    };
    const std::vector<Row> rows = {
        {"a pit sinks the player to its floor", -2, 0, 0},
        {"a raised block is landed on from above", 2, 4, 1.5f},
    };
    int netId = 20;
    for (const Row& row : rows) {
        GameObject& target = GameObject::Create("Target");
        target.transform().SetPosition({70, 60, 0});
        GameObject& object = testsupport::BoxObject("Pad", {60, 60}, {2, 2}, true);
        auto& pad = object.AddComponent<Pseudo3DPlatform>();
        pad.height = row.height;
        pad.netId = ++netId;
        pad.teleportTo = &target;
        pad.teleportZ = row.teleportZ;
        Run(0.1);

        Player_Hop& hop = Hop(*own);
        hop.zPos = row.startZ;
        hop.zVel = 0;
        Place(*own, {60, 60});
        int steps = 0;
        float zBefore = hop.zPos;
        float zVelBefore = hop.zVel;
        while (steps < 100 && At(*own) != Vector3(70, 60, 0)) {
            zBefore = hop.zPos;
            zVelBefore = hop.zVel;
            RunFixedSteps(1);
            ++steps;
            if (At(*own) != Vector3(70, 60, 0)) {
                EXPECT_EQ(At(*own), Vector3(60, 60, 0)) << row.name << ", step " << steps;
            }
        }
        ASSERT_EQ(At(*own), Vector3(70, 60, 0)) << row.name;
        // It was in the air just before: the step it landed in sent it.
        EXPECT_GT(zBefore, row.height) << row.name;
        EXPECT_LE(zBefore + zVelBefore * engine::Time::fixedDeltaTime(), row.height) << row.name;
        EXPECT_EQ(hop.zPos, row.teleportZ) << row.name;
        EXPECT_EQ(hop.zVel, 0) << row.name;

        engine::Destroy(&object);
        engine::Destroy(&target);
        Run(1);
        Place(*own, {40, 40});
        Run(0.1);
    }
}

}  // namespace
