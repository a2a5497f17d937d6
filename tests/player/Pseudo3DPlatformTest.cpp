#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "input/MyInputManager.h"
#include "input/MyOnScreenStick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody2D.h"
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

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using realtime::Value;

// The room's player walks at 5 units a second sideways at full deflection;
// its feet are a circle of this radius.
constexpr float kFeet = 0.25f;

// A platform: a box with a height and an id, registered at its first frame.
Pseudo3DPlatform& MakePlatform(const std::string& name, Vector2 centre, Vector2 size, float height, int id,
                               bool moving = false) {
    GameObject& object = testsupport::BoxObject(name, centre, size, true);
    auto& platform = object.AddComponent<Pseudo3DPlatform>();
    platform.height = height;
    platform.netId = id;
    if (moving) object.AddComponent<MovingPlatform>();
    return platform;
}

// The world as user 43 in the room "plaza" with the room's own player,
// standing at kHome, a clear spot of the scene.
class PlatformTest : public testsupport::HopRoomTest {
protected:
    static constexpr Vector2 kHome{40, 40};

    static Vector2 At(const Player_Controller_Mobile& player) { return player.playerMovement->body()->position(); }

    static void Stick(Vector2 value) { MyInputManager::Instance()->joystick->onJoystickValues.Invoke(value); }

    // The world's copy of a peer's player, made at the point.
    Player_Controller_Mobile* PeerPlayer(localservices::ScriptedPeer& peer, Vector2 at) {
        return HopRoomTest::PeerPlayer(peer, at, peer.userId());
    }

    // The own player's "p" as the room has it; -2 while unset.
    static int OwnPlatformProperty() {
        const auto& properties = World().LocalPlayer().CustomProperties();
        const auto found = properties.find("p");
        if (found == properties.end()) return -2;
        const std::int32_t* id = found->second.As<std::int32_t>();
        return id != nullptr ? *id : -3;
    }
};

// A player walking at a platform is stopped at its edge unless its height
// has it at or above the platform's: standing on a ledge as high or higher
// beside it, or hopping over the edge. Then it walks onto it and stands on
// it at its height. A ledge is raised under the player standing on it.
TEST_F(PlatformTest, APlatformStopsPlayersBelowItsHeightAtTheEdge) {
    // From 1.5 to 4.5 right of the start.
    Pseudo3DPlatform& step = MakePlatform("Step", kHome + Vector2{3, 0}, {3, 4}, 3, 1);
    struct Row {
        const char* name;
        std::optional<float> ledge;
        bool hops;
        bool crosses;
    };
    const std::vector<Row> rows = {
        {"from the ground", std::nullopt, false, false},
        {"from a ledge just below the height", 2.9f, false, false},
        {"from a ledge at the height", 3, false, true},
        {"from a higher ledge", 3.5f, false, true},
        {"hopping from the ground", std::nullopt, true, true},
    };
    int id = 20;
    for (const Row& row : rows) {
        Stick({0, 0});
        Place(*own, kHome);
        // From 1.5 left of the start to the step's edge.
        Pseudo3DPlatform* ledge = row.ledge ? &MakePlatform("Ledge", kHome, {3, 4}, 0, id++) : nullptr;
        Run(0.3);
        if (ledge != nullptr) ledge->height = *row.ledge;
        Run(0.2);
        const float start = row.ledge.value_or(0);
        ASSERT_EQ(Hop(*own).GetPlatform(), ledge) << row.name;
        ASSERT_EQ(Hop(*own).zPos, start) << row.name;
        Stick({1, 0});
        if (row.hops) Hop(*own).HopInPlace();
        // 0.6 s at 5 a second ends in the middle of the step.
        Run(0.6);
        const float x = At(*own).x - kHome.x;
        if (row.crosses) {
            EXPECT_GT(x, 2.5f) << row.name;
            EXPECT_EQ(Hop(*own).GetPlatform(), &step) << row.name;
            EXPECT_EQ(Hop(*own).GetPlatformId(), 1) << row.name;
            EXPECT_EQ(Hop(*own).zPos, 3) << row.name << ": stands at its height";
        } else {
            EXPECT_LT(x, 1.5f - kFeet + 0.05f) << row.name;
            EXPECT_EQ(Hop(*own).GetPlatform(), ledge) << row.name;
            EXPECT_EQ(Hop(*own).zPos, start) << row.name;
        }
        Stick({0, 0});
        if (ledge != nullptr) engine::Destroy(&ledge->gameObject());
        Run(0.1);
    }
}

// Where platforms overlap the player stands on the highest, whichever was
// made first; a pit counts only when nothing else is under the player.
// Every player is lifted to the highest of them: they are made flat under
// the players, then raised or lowered.
TEST_F(PlatformTest, TheHighestPlatformUnderThePlayerWins) {
    struct Row {
        const char* name;
        std::vector<float> heights;
        float standsAt;
    };
    const std::vector<Row> rows = {
        {"the lower made first", {2, 4}, 4},
        {"the higher made first", {4, 2}, 4},
        {"a pit under a raised platform", {-1, 2}, 2},
        {"a pit made after the raised one", {2, -1}, 2},
        {"a pit alone", {-1}, -1},
    };
    localservices::ScriptedPeer& peer = Peer("44");
    const Vector2 spot = kHome + Vector2{0, 6};
    Player_Controller_Mobile* other = PeerPlayer(peer, spot - Vector2{0, 3});
    ASSERT_NE(other, nullptr);
    int id = 100;
    for (const Row& row : rows) {
        Place(*own, spot);
        Place(*other, spot);
        std::vector<Pseudo3DPlatform*> made;
        while (made.size() < row.heights.size()) {
            made.push_back(&MakePlatform("Platform " + std::to_string(id), spot, {2, 2}, 0, id));
            ++id;
        }
        Run(0.1);
        for (std::size_t i = 0; i < made.size(); ++i) made[i]->height = row.heights[i];
        Run(0.3);
        ASSERT_NE(Hop(*own).GetPlatform(), nullptr) << row.name;
        EXPECT_EQ(Hop(*own).GetPlatform()->height, row.standsAt) << row.name;
        EXPECT_EQ(Hop(*own).zPos, row.standsAt) << row.name;
        EXPECT_EQ(OwnPlatformProperty(), Hop(*own).GetPlatform()->netId) << row.name;
        EXPECT_EQ(Hop(*other).zPos, std::max(0.0f, row.standsAt)) << row.name << ": the other player is lifted";
        Place(*own, kHome);
        Place(*other, kHome - Vector2{0, 6});
        for (Pseudo3DPlatform* platform : made) engine::Destroy(&platform->gameObject());
        Run(0.5);
    }
}

// A platform rising under a player keeps it standing on it at every new
// height: it turns solid only below its height of two steps ago.
TEST_F(PlatformTest, ARisingPlatformLiftsThePlayerStandingOnIt) {
    Pseudo3DPlatform& lift = MakePlatform("Lift", kHome, {2, 2}, 0, 3);
    Run(0.3);
    for (int step = 1; step <= 40; ++step) {
        lift.height = 0.05f * static_cast<float>(step);
        RunFixedSteps(1);
        EXPECT_GE(Hop(*own).zPos, lift.height - 0.05f - 1e-5f) << "step " << step;
        EXPECT_LE(Hop(*own).zPos, lift.height) << "step " << step;
    }
    RunFixedSteps(5);
    EXPECT_EQ(Hop(*own).zPos, lift.height);
    EXPECT_EQ(Hop(*own).GetPlatform(), &lift);
    EXPECT_NEAR(At(*own).x, kHome.x, 1e-3f) << "not pushed off";
    EXPECT_NEAR(At(*own).y, kHome.y, 1e-3f) << "not pushed off";
}

// A moving platform carries the players standing on it by exactly its own
// displacement, the own player and the others (found through "p"); a
// player hopping above it stays where it is.
TEST_F(PlatformTest, AMovingPlatformCarriesThePlayersStandingOnIt) {
    localservices::ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, kHome + Vector2{0.5f, 0});
    ASSERT_NE(other, nullptr);
    Place(*own, kHome + Vector2{-0.5f, 0});
    // Raised under both players.
    Pseudo3DPlatform& raft = MakePlatform("Raft", kHome, {3, 3}, 0, 4, true);
    peer.SetPlayerProperties({{"p", Value(std::int32_t{4})}});
    Run(0.3);
    raft.height = 1;
    struct Row {
        const char* name;
        bool hops;
    };
    const std::vector<Row> rows = {
        {"standing on it", false},
        {"hopping above it", true},
    };
    for (const Row& row : rows) {
        Run(0.3);
        ASSERT_EQ(Hop(*own).GetPlatform(), &raft) << row.name;
        ASSERT_EQ(Hop(*own).zPos, 1) << row.name;
        ASSERT_EQ(Hop(*other).zPos, 1) << row.name << ": the other player stands on it";
        if (row.hops) {
            Hop(*own).HopInPlace();
            RunFixedSteps(1);
        }
        const Vector3 start = raft.transform().position();
        const Vector2 ownStart = At(*own);
        const Vector2 otherStart = At(*other);
        const Vector2 delta{0.05f, -0.02f};
        // A hop lasts 25 fixed steps.
        for (int step = 1; step <= 20; ++step) {
            raft.transform().SetPosition(start + Vector3(delta * static_cast<float>(step)));
            RunFixedSteps(1);
            const Vector2 moved = delta * static_cast<float>(step);
            EXPECT_NEAR(At(*other).x, otherStart.x + moved.x, 1e-4f) << row.name << ", step " << step;
            EXPECT_NEAR(At(*other).y, otherStart.y + moved.y, 1e-4f) << row.name << ", step " << step;
            const Vector2 ownMoved = row.hops ? Vector2{} : moved;
            EXPECT_NEAR(At(*own).x, ownStart.x + ownMoved.x, 1e-4f) << row.name << ", step " << step;
            EXPECT_NEAR(At(*own).y, ownStart.y + ownMoved.y, 1e-4f) << row.name << ", step " << step;
            if (row.hops) {
                EXPECT_GT(Hop(*own).zPos, 1) << row.name << ", step " << step << ": still in the air";
            } else {
                EXPECT_EQ(Hop(*own).zPos, 1) << row.name << ", step " << step;
            }
        }
        // Back where it was, carrying back who stands on it.
        raft.transform().SetPosition(start);
        Run(0.1);
        Place(*other, kHome + Vector2{0.5f, 0});
        Run(0.3);
    }
}

// The own player's platform reaches the room in "p" once per change: a hop
// over a low platform onto a higher one beside it, then off both; standing
// on one writes nothing more.
TEST_F(PlatformTest, ThePlatformPropertyIsWrittenOnlyOnAChange) {
    localservices::ScriptedPeer& peer = Peer("44");
    peer.JoinByName("plaza");
    Run(0.5);
    ASSERT_TRUE(peer.client().InRoom());
    // From 1 to 2 and from 2 to 3 right of the start: a hop at 5 a second
    // comes down on the higher one.
    MakePlatform("Low", kHome + Vector2{1.5f, 0}, {1, 2}, 0.5f, 5);
    Pseudo3DPlatform& high = MakePlatform("High", kHome + Vector2{2.5f, 0}, {1, 2}, 1, 6);
    Run(0.3);
    Stick({1, 0});
    Hop(*own).HopInPlace();
    bool stoodOnHigh = false;
    for (int frame = 0; frame < 90; ++frame) {
        Run(1.0 / 60);
        stoodOnHigh = stoodOnHigh || (Hop(*own).GetPlatform() == &high && Hop(*own).Grounded());
    }
    EXPECT_TRUE(stoodOnHigh);
    EXPECT_GT(At(*own).x - kHome.x, 3 + kFeet);
    EXPECT_EQ(Hop(*own).zPos, 0);
    Stick({0, 0});
    Run(0.5);

    const std::string prefix = "player " + std::to_string(World().LocalPlayer().ActorNumber()) + " ";
    std::vector<std::string> written;
    for (const std::string& line : peer.heard()) {
        if (line.starts_with(prefix + "p=")) written.push_back(line.substr(prefix.size()));
    }
    EXPECT_THAT(written, ::testing::ElementsAre("p=5", "p=6", "p=-1"));
    for (const char* id : {"5", "6", "-1"})
        EXPECT_EQ(log->CountOf(std::string("Setting Platform property to: ") + id), 1) << id;
}

// ---- ids

// A platform needs an id of its own: without one, or with one already
// taken, it logs an error and cannot be found by id, and its going leaves
// the first one registered.
class PlatformIdTest : public testsupport::EngineTest {};

TEST_F(PlatformIdTest, PlatformsWithoutAUniqueIdAreNotRegistered) {
    struct Row {
        const char* name;
        int id;
        std::string error;
    };
    const std::vector<Row> rows = {
        {"no id", -1,
         "All platforms need a netID! Please run context menu -> Set Unique IDs on any Pseudo3DPlatform to assign "
         "them automatically."},
        {"a taken id", 7,
         "Platform netId overlap: 7. Please use context menu -> Set Unique IDs on any Pseudo3DPlatform."},
    };
    Pseudo3DPlatform& first = MakePlatform("First", {0, 0}, {1, 1}, 1, 7);
    RunFrames(1);
    ASSERT_EQ(Pseudo3DPlatform::Find(7), &first);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    for (const Row& row : rows) {
        log->Clear();
        Pseudo3DPlatform& later = MakePlatform(row.name, {5, 0}, {1, 1}, 2, row.id);
        RunFrames(1);
        EXPECT_TRUE(log->Has(engine::LogLevel::Error, row.error)) << row.name;
        EXPECT_EQ(Pseudo3DPlatform::Find(row.id), row.id == 7 ? &first : nullptr) << row.name;
        EXPECT_EQ(Pseudo3DPlatform::netIdToPlatform().size(), 1U) << row.name;
        engine::Destroy(&later.gameObject());
        RunFrames(1);
        EXPECT_EQ(Pseudo3DPlatform::Find(7), &first) << row.name << ": the first keeps its id";
    }
    engine::Destroy(&first.gameObject());
    RunFrames(1);
    EXPECT_EQ(Pseudo3DPlatform::Find(7), nullptr);
    EXPECT_TRUE(Pseudo3DPlatform::netIdToPlatform().empty());
}

}  // namespace
