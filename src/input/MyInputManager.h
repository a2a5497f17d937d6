#pragma once

#include "app/Singleton.h"
#include "input/MyOnScreenStick.h"
#include "platform/engine/Ref.h"

// The scene's owner of the on-screen controls. So far it only holds the
// stick, which popups and sliding panels show and hide.
class MyInputManager : public Singleton<MyInputManager> {
public:
    // Shown and hidden only through SetActiveWithTransition.
    engine::Ref<MyOnScreenStick> joystick;
};
