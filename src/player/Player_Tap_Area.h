#pragma once

#include "platform/engine/Component.h"

// The area that takes a tap on another player. So far only its place on the player; its behaviour comes with it.
class Player_Tap_Area : public engine::Component {};
