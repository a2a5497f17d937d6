#pragma once

#include "platform/engine/Component.h"

// Marks the object that carries the date picker's interface; it has no
// behaviour of its own.
class DatePicker : public engine::Component {};
