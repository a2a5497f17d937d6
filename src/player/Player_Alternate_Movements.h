#pragma once

#include "platform/engine/Component.h"

// The player's movement styles (default, go-kart, ice, pool). So far only its place on the player; its behaviour comes
// with it.
class Player_Alternate_Movements : public engine::Component {};
