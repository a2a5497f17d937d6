#pragma once

#include "platform/engine/Component.h"

// Keeps the popup manager from holding back the show/hide transition on the
// same object.
class PopupManagerDoesntControlTransition : public engine::Component {};
