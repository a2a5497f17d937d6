#pragma once

#include "platform/engine/Component.h"

// Lets the user pan the main camera with a finger. So far only its switch:
// the room layer turns it on once the own player has been placed.
class CameraPanning : public engine::Component {};
