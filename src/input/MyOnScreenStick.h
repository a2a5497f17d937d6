#pragma once

#include "platform/engine/Component.h"

// The on-screen stick the user walks with. Its behaviour arrives with the
// touch controls; until then it is the object the input manager's users show
// and hide.
class MyOnScreenStick : public engine::Component {};
