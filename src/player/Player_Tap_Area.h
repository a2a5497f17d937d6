#pragma once

#include <memory>

#include "input/MyTouch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Player_Controller_Mobile;

// The part of another player that takes taps: a tap raises the profile
// events with the tapped player. The own player's is switched off.
class Player_Tap_Area : public engine::Component {
public:
    Player_Tap_Area();

    // Settings.
    engine::Ref<Player_Controller_Mobile> playerControllerMobile;

    void FixedUpdate() override;

private:
    void OnMyTouchPressed(const std::shared_ptr<MyTouch>& touch);
};
