/*
 * Plays a tap on a widget by stepping the world itself: one step with the finger down, one after
 * it lifts. The tap lands on the point ScreenCentre works out, and a missing or off-screen point
 * ends it before any input is sent.
 */
#include "support/UiTap.h"

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"

namespace testsupport {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

std::optional<engine::Vector2> ScreenCentre(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->ScreenCentre() : std::nullopt;
}

engine::GameObject* TapCentre(const engine::GameObject& object, int fingerId) {
    const std::optional<engine::Vector2> point = ScreenCentre(object);
    if (!point || !engine::Screen::Contains(*point)) return nullptr;

    engine::InputDevice::FingerDown(fingerId, *point);
    engine::World::Step(kFrame);
    engine::GameObject* pressed = nullptr;
    // Read between the two steps, while the finger is still down and its pointer data describes
    // this press.
    if (const engine::EventSystem* events = engine::EventSystem::current()) {
        if (const engine::PointerEventData* data = events->pointerData(fingerId)) pressed = data->pointerPress.Get();
    }
    engine::InputDevice::FingerUp(fingerId);
    engine::World::Step(kFrame);
    return pressed;
}

}  // namespace testsupport
