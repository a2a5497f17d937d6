#pragma once

#include "platform/engine/Component.h"

// The player's pseudo-height: hops, seats and platforms. So far only its place on the player; its behaviour comes with
// it.
class Player_Hop : public engine::Component {};
