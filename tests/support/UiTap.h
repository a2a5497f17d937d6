#pragma once

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace testsupport {

// The screen point at which the centre of the object's rectangle shows
// (RectTransform::ScreenCentre); none for an object without a rectangle.
std::optional<engine::Vector2> ScreenCentre(const engine::GameObject& object);

// Taps the centre of the object's rectangle as a user would: a finger comes
// down on that screen point through the input device, a frame runs, the
// finger lifts and a frame runs, so the event system reads the touch as it
// reads a device's. Returns the object the event system pressed (the button
// or toggle that took the tap, which may be a parent of what lay under the
// finger); null when nothing took it: the centre is covered by something
// that takes no taps, nothing active lies there, or the centre is off the
// screen, where no finger can come down.
engine::GameObject* TapCentre(const engine::GameObject& object, int fingerId = 0);

}  // namespace testsupport
