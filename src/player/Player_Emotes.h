#pragma once

#include "platform/engine/Component.h"

// The player's emotes and emoji bubble. So far only its place on the player; its behaviour comes with it.
class Player_Emotes : public engine::Component {};
