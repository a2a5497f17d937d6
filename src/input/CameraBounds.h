#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"

// Measures points, rectangles and renderers against a camera's visible
// rectangle widened in proportion: the rectangle is centred on the camera's
// x and y, half as high as (extension + 1) times the orthographic size and
// as wide as the screen's aspect makes that. An extension of 0 is the exact
// view; 0.5 widens it by a quarter of its size on every side.
class CameraBounds {
public:
    // Inside or on the edge.
    static bool IsPointWithinCameraBounds(const engine::Camera& camera, engine::Vector2 point, float extension);
    // How far the point lies beyond the farthest edge it is outside of; 0
    // inside.
    static float DistanceFromCameraBounds(const engine::Camera& camera, engine::Vector2 point, float extension);
    // The gap between the rectangle and the view; 0 when they overlap or
    // touch.
    static float RectDistanceFromCameraBounds(const engine::Camera& camera, engine::Rect rect, float extension);
    // The same for the x-y rectangle of the renderer's world bounds.
    static float RendererDistanceFromCameraBounds(const engine::Camera& camera, const engine::Renderer& renderer,
                                                  float extension);
    // 1 at the view, falling linearly to 0 at fadeDistance beyond it.
    static float VolumeFadeForRendererBounds(const engine::Camera& camera, const engine::Renderer& renderer,
                                             float extension, float fadeDistance);

    // The widened view as a rectangle.
    static engine::Rect ViewRect(const engine::Camera& camera, float extension);
};
