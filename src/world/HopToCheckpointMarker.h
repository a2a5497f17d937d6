#pragma once

#include "platform/engine/Component.h"

// Marks a checkpoint object: a hop checkpoint trigger below it without a
// checkpoint of its own hops the player here.
class HopToCheckpointMarker : public engine::Component {};
