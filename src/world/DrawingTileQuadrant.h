#pragma once

#include "platform/engine/Component.h"

// A floor-painting tile; the own player's hop remembers the last one visited.
class DrawingTileQuadrant : public engine::Component {};
