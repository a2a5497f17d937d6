#pragma once

#include "platform/engine/Component.h"

// Markers placed in scene data; they carry no fields or behaviour.

// A waiting spot.
class Limbo : public engine::Component {};

class StartupEvent : public engine::Component {};

class PellmoorReference : public engine::Component {};
