/*
 * Measures how far things lie outside a camera's view and turns that into a volume. Each measure
 * starts from ViewRect; the fade reduces a renderer to its x-y rectangle, then to a distance, then
 * to a factor. Depth and the camera's rotation play no part.
 */
#include "input/CameraBounds.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

engine::Rect CameraBounds::ViewRect(const engine::Camera& camera, float extension) {
    engine::Vector3 centre = camera.transform().position();
    // With orthographic size 5 and extension 0.5 the half height is 7.5, so at aspect 2 the
    // rectangle is 30 wide and 15 high.
    float halfHeight = (extension + 1) * camera.orthographicSize();
    float height = static_cast<float>(engine::Screen::height());
    // A screen without height is taken as square rather than dividing by 0.
    float aspect = height > 0 ? static_cast<float>(engine::Screen::width()) / height : 1.0f;
    float halfWidth = halfHeight * aspect;
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

bool CameraBounds::IsPointWithinCameraBounds(const engine::Camera& camera, engine::Vector2 point, float extension) {
    engine::Rect view = ViewRect(camera, extension);
    return point.x >= view.x && point.x <= view.x + view.width && point.y >= view.y && point.y <= view.y + view.height;
}

float CameraBounds::DistanceFromCameraBounds(const engine::Camera& camera, engine::Vector2 point, float extension) {
    engine::Rect view = ViewRect(camera, extension);
    // Takes the larger of the x and y gaps, not the diagonal: a point 3 past the right edge and 4
    // above the top gives 4, not 5.
    return std::max(
        {0.0f, view.x - point.x, point.x - (view.x + view.width), view.y - point.y, point.y - (view.y + view.height)});
}

float CameraBounds::RectDistanceFromCameraBounds(const engine::Camera& camera, engine::Rect rect, float extension) {
    engine::Rect view = ViewRect(camera, extension);
    // Compares facing edges: a view spanning 0 to 10 in x and a rectangle spanning 12 to 15 leave
    // a gap of 2.
    return std::max({0.0f, view.x - (rect.x + rect.width), rect.x - (view.x + view.width),
                     view.y - (rect.y + rect.height), rect.y - (view.y + view.height)});
}

float CameraBounds::RendererDistanceFromCameraBounds(const engine::Camera& camera, const engine::Renderer& renderer,
                                                     float extension) {
    engine::Bounds bounds = renderer.bounds();
    engine::Vector3 lo = bounds.min(), size = bounds.size();
    return RectDistanceFromCameraBounds(camera, {lo.x, lo.y, size.x, size.y}, extension);
}

float CameraBounds::VolumeFadeForRendererBounds(const engine::Camera& camera, const engine::Renderer& renderer,
                                                float extension, float fadeDistance) {
    float distance = RendererDistanceFromCameraBounds(camera, renderer, extension);
    // Also guards the division: distance is never negative, so a fadeDistance of 0 always returns
    // 0 here, even inside the view. With fadeDistance 4, a distance of 1 gives 0.75.
    if (distance >= fadeDistance) return 0;
    return 1 - distance / fadeDistance;
}
