/*
 * Exercises three channel types whose raise methods run the callbacks appended to their public
 * lists. One vector collects what the callbacks report, so its final contents show which raises
 * reached a callback and in what order; the spawn channel is checked by the address of the player
 * it passes on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Callback.h"
#include "platform/engine/GameObject.h"
#include "player/PlayerChannels.h"
#include "player/Player_Controller_Mobile.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

using PlayerChannelsTest = testsupport::EngineTest;

// A raise calls the list's callbacks in order with its argument; an empty
// list, or an unset callback in it, is passed over.
TEST_F(PlayerChannelsTest, ARaiseCallsItsListInOrderAndAnEmptyListDoesNothing) {
    std::vector<std::string> calls;
    InputChannel input;
    // Both lists are still empty, so these two raises must leave no trace in calls.
    input.RaiseHop();
    input.UpdateJoystick({1, 0});

    input.OnJoystickUpdated.push_back(engine::Callback<void(engine::Vector2)>::FromCall(
        [&](engine::Vector2 v) { calls.push_back("first " + std::to_string(static_cast<int>(v.x))); }));
    // The unset callback sits between two set ones, so the second is reached only if the raise
    // carries on past it.
    input.OnJoystickUpdated.emplace_back();
    input.OnJoystickUpdated.push_back(engine::Callback<void(engine::Vector2)>::FromCall(
        [&](engine::Vector2 v) { calls.push_back("second " + std::to_string(static_cast<int>(v.y))); }));
    input.OnHopTriggered.push_back(engine::Callback<void()>::FromCall([&] { calls.push_back("hop"); }));
    input.UpdateJoystick({3, 4});
    input.RaiseHop();

    PlayerUpdateChannel update;
    // Raised once before and once after the callback is added, so "updated" appears once.
    update.RaiseUserUpdated();
    update.OnPlayerUpdated.push_back(engine::Callback<void()>::FromCall([&] { calls.push_back("updated"); }));
    update.RaiseUserUpdated();

    SpawnChannel spawn;
    Player_Controller_Mobile* spawned = nullptr;
    spawn.OnPlayerSpawnedEvent.push_back(engine::Callback<void(Player_Controller_Mobile&)>::FromCall(
        [&](Player_Controller_Mobile& player) { spawned = &player; }));
    auto& player = engine::GameObject::Create("Player").AddComponent<Player_Controller_Mobile>();
    spawn.RaisePlayerSpawn(player);

    EXPECT_THAT(calls, ElementsAre("first 3", "second 4", "hop", "updated"));
    EXPECT_EQ(spawned, &player);
}

}  // namespace
