#pragma once

#include "platform/engine/Component.h"

// The player's own sounds (the ice-skating loop). So far only its place on the player; its behaviour comes with it.
class Player_Sounds : public engine::Component {};
