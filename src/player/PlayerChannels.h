#pragma once

#include <vector>

#include "platform/engine/Callback.h"
#include "platform/engine/Math.h"

class Player_Controller_Mobile;

// Channels of the player that scene controls may be bound to: each raise
// calls its list's callbacks in order; an empty list does nothing.
namespace playerchannels {

template <typename... Args>
void Raise(const std::vector<engine::Callback<void(Args...)>>& callbacks, Args... args) {
    for (const auto& callback : callbacks) {
        if (callback) callback(args...);
    }
}

}  // namespace playerchannels

struct InputChannel {
    std::vector<engine::Callback<void(engine::Vector2)>> OnJoystickUpdated;
    std::vector<engine::Callback<void()>> OnHopTriggered;

    void UpdateJoystick(engine::Vector2 value) const { playerchannels::Raise(OnJoystickUpdated, value); }
    void RaiseHop() const { playerchannels::Raise(OnHopTriggered); }
};

struct PlayerUpdateChannel {
    std::vector<engine::Callback<void()>> OnPlayerUpdated;

    void RaiseUserUpdated() const { playerchannels::Raise(OnPlayerUpdated); }
};

struct SpawnChannel {
    std::vector<engine::Callback<void(Player_Controller_Mobile&)>> OnPlayerSpawnedEvent;

    void RaisePlayerSpawn(Player_Controller_Mobile& player) const {
        playerchannels::Raise<Player_Controller_Mobile&>(OnPlayerSpawnedEvent, player);
    }
};
