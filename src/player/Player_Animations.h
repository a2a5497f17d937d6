#pragma once

#include "platform/engine/Component.h"

// The player's animation parameters, facing, splash and pool and skate skins. So far only its place on the player; its
// behaviour comes with it.
class Player_Animations : public engine::Component {};
