#include "support/UiTap.h"

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"

namespace testsupport {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

std::optional<engine::Vector2> ScreenCentre(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = engine::Canvas::Enclosing(object);
    if (rect == nullptr || canvas == nullptr) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    if (engine::Camera* camera = canvas->eventCamera()) {
        return static_cast<engine::Vector2>(camera->WorldToScreenPoint(centre));
    }
    // Over the screen, world units are screen pixels; a canvas in the world
    // that no camera shows is nowhere on the screen.
    if (canvas->rootCanvas().renderMode() == engine::RenderMode::WorldSpace) return std::nullopt;
    return engine::Vector2{centre.x, centre.y};
}

engine::GameObject* TapCentre(const engine::GameObject& object, int fingerId) {
    const std::optional<engine::Vector2> point = ScreenCentre(object);
    if (!point) return nullptr;
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    if (point->x < 0 || point->y < 0 || point->x >= width || point->y >= height) return nullptr;

    engine::InputDevice::FingerDown(fingerId, *point);
    engine::World::Step(kFrame);
    engine::GameObject* pressed = nullptr;
    if (const engine::EventSystem* events = engine::EventSystem::current()) {
        if (const engine::PointerEventData* data = events->pointerData(fingerId)) pressed = data->pointerPress.Get();
    }
    engine::InputDevice::FingerUp(fingerId);
    engine::World::Step(kFrame);
    return pressed;
}

}  // namespace testsupport
