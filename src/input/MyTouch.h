#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

// The record of one finger that the touch dispatcher creates when the finger
// comes down. The touch messages ("OnMyTouchDown" and the rest) carry it as
// a std::shared_ptr<MyTouch>, so that a receiver may keep it and read its
// later state; it lives as long as its last holder.
class MyTouch {
public:
    // The device's touch, refreshed by the dispatcher every frame while the
    // finger is tracked.
    engine::Touch touch;
    // The object that will receive the tap: the one under the finger when it
    // came down, cleared for good once anything else is under the finger.
    engine::Ref<engine::GameObject> possibleButtonPress;
};
