#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/world/RoomEvents.h"
#include "apps/world/Scenario.h"
#include "apps/world/ScenarioRunner.h"
#include "apps/world/ScriptedHost.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/Network.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"
#include "support/RoomFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The runner on the virtual clock, advanced every frame as the executable
// advances it. The test itself takes the world's room client into rooms,
// standing in for the room layer.
class ScenarioRunnerTest : public testsupport::RoomTest {
protected:
    ScenarioRunner& Run(const std::string& text) {
        std::istringstream lines(text);
        std::string error;
        std::optional<Scenario> scenario = Scenario::Parse(lines, error);
        EXPECT_TRUE(scenario) << error;
        runner_.emplace(std::move(*scenario), host_, "http://127.0.0.1:1", *service);
        engine::World::AddFrameHook([this] { runner_->Advance(engine::Time::time()); });
        return *runner_;
    }

    // The world's client, connected as user 42.
    realtime::RoomClient& World() {
        realtime::RoomClient& world = realtime::Network::Client();
        world.authValues = realtime::AuthenticationValues{"42"};
        world.ConnectUsingSettings(*service);
        return world;
    }

    void TearDown() override {
        runner_.reset();
        RoomTest::TearDown();
    }

private:
    ScriptedHost host_{"token"};
    std::optional<ScenarioRunner> runner_;
};

TEST_F(ScenarioRunnerTest, APeerLooksTheUserUpOnceASecondAndJoinsItsRoom) {
    realtime::RoomClient& world = World();
    std::vector<std::string> events;
    RoomEvents printed(world, [&events](const std::string& event) { events.push_back(event); });
    ScenarioRunner& runner = Run("at 0 peer 43 find 42\nexpect room joined with 2 players within 10\n");

    // The world enters its room after the peer's look-ups at about 0, 1 and
    // 2 s have found it outside any room.
    RunFor(2.5);
    realtime::RoomOptions options;
    options.publishUserId = true;
    ASSERT_TRUE(world.JoinOrCreateRoom("pair-42", options));
    RunFor(0.4);
    ASSERT_TRUE(world.InRoom());
    EXPECT_EQ(world.CurrentRoom()->PlayerCount(), 1);
    EXPECT_FALSE(runner.Done());

    // The next look-up finds it there.
    RunFor(0.5);
    EXPECT_EQ(world.CurrentRoom()->PlayerCount(), 2);
    EXPECT_TRUE(runner.Done());
    EXPECT_THAT(runner.failures(), IsEmpty());
    EXPECT_EQ(runner.HeldCount(), 1);
    EXPECT_THAT(events,
                ElementsAre("connected to master", "joined room \"pair-42\" in us with 1 player", "player entered 43"));
}

// Expectations settle in the order written: that the peer no longer sees
// the world's player counts only once it has seen it. The peer spawns its own
// player once it is in the room, with the user it found as partner.
TEST_F(ScenarioRunnerTest, ExpectationsSettleInOrderAndThePeerSpawnsItsPlayer) {
    // What the room layer registers when it is made.
    realtime::InstantiationPool::Register(scenes::NetworkedPlayerTemplate());
    Pellmoor_Network::RegisterCustomTypes();
    realtime::RoomClient& world = World();
    ScenarioRunner& runner =
        Run("at 0 peer 43 find 42\n"
            "expect peer 43 sees player 42 within 10\n"
            "expect player 43 within 10\n"
            "expect peer 43 sees no player 42 within 10\n");
    RunFor(0.5);
    realtime::RoomOptions options;
    options.publishUserId = true;
    ASSERT_TRUE(world.JoinOrCreateRoom("pair-42", options));
    RunFor(2);
    ASSERT_EQ(world.CurrentRoom()->PlayerCount(), 2);
    EXPECT_EQ(runner.HeldCount(), 0) << "the world has no player yet";

    ASSERT_NE(world.Instantiate(scenes::kNetworkedPlayerTemplate, {}, {}, 0,
                                {realtime::Value::Custom(AvatarConfig::AvatarConfigCompact{}),
                                 realtime::Value(std::string(R"({"user":{"id":42,"name":"Ann"}})")),
                                 realtime::Value(std::int32_t{43})}),
              nullptr);
    RunFor(0.5);
    EXPECT_EQ(runner.HeldCount(), 2);
    Player_Controller_Mobile* peers = Player_Controller_Mobile::playersByTizmoId()[43].Get();
    ASSERT_NE(peers, nullptr);
    EXPECT_EQ(peers->partnerPlayerId, 42);
    EXPECT_EQ(peers->username, "peer 43");

    world.LeaveRoom();
    RunFor(0.5);
    EXPECT_TRUE(runner.Done());
    EXPECT_THAT(runner.failures(), IsEmpty());
    EXPECT_EQ(runner.HeldCount(), 3);
}

struct Unmet {
    const char* name;
    const char* scenario;
    // The room the world's client joins alone; nullptr: it only connects.
    const char* room;
    std::vector<std::string> failures;
};

class UnmetRoomExpectationTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<Unmet> {};

TEST_P(UnmetRoomExpectationTest, FailsNamingItsLineAndWhereTheWorldsClientIs) {
    realtime::RoomClient& world = World();
    ScenarioRunner& runner = Run(GetParam().scenario);
    RunFrames(1);
    if (GetParam().room != nullptr) {
        ASSERT_TRUE(world.JoinOrCreateRoom(GetParam().room, {}));
    }
    RunFor(1.9);
    runner.Finish(2);
    EXPECT_EQ(runner.failures(), GetParam().failures);
    EXPECT_EQ(runner.HeldCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnmetRoomExpectationTest,
    ::testing::Values(
        Unmet{"ARoomOfAnotherSize",
              "expect room joined with 3 players within 1",
              "solo",
              {"line 1: room joined with 3 players not seen within 1 s (the world's client is in room \"solo\" with "
               "1 player)"}},
        Unmet{"APeerFindingAUserOutsideAnyRoom",
              "at 0 peer 43 find 42\nexpect room joined within 1",
              nullptr,
              {"line 2: room joined not seen within 1 s (the world's client is ConnectedToMaster)"}},
        Unmet{"APeerThatIsNotThere",
              "expect peer 43 sees player 42 within 1",
              nullptr,
              {"line 1: peer 43 does not see player 42 within 1 s (no such peer)"}},
        Unmet{"APlayerTheWorldDoesNotHold",
              "expect player 43 within 1",
              nullptr,
              {"line 1: player 43 not seen within 1 s (the world holds 0 players)"}},
        Unmet{"APeerWhoseTimeNeverComes",
              "at 5 peer 43 find 42",
              nullptr,
              {"line 1: peer 43 not started: the run ended after 2.0 s"}}),
    [](const ::testing::TestParamInfo<Unmet>& row) { return std::string(row.param.name); });

}  // namespace
