#pragma once

#include "platform/engine/Component.h"

// The voice-on indicator above a player. So far only its place on the player; its behaviour comes with it.
class SpeechBubble : public engine::Component {};
