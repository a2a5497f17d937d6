#pragma once

#include <cstdint>

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"

namespace engine {

class RenderTexture;

// How a renderer's local shapes reach the world: scaled (a negative scale
// mirrors) and then moved to the position. Rotation is not drawn.
struct DrawFrame {
    Vector2 position{};
    Vector2 scale{1, 1};

    constexpr Vector2 ToWorld(Vector2 local) const { return position + local.Scaled(scale); }
};

// Fills flat shapes into a camera's picture. The view's rectangle spans the
// picture, and a pixel is covered when its centre lies in the shape; on the
// edges the left and bottom count and the right and top do not, so shapes
// that meet share no pixel. A colour is laid over what is there by its alpha.
class DrawContext {
public:
    // target must be created.
    DrawContext(RenderTexture& target, const ViewPlanes& view);

    void FillRectangle(const DrawFrame& frame, Rect area, Color color);
    // The ellipse that fills the area.
    void FillEllipse(const DrawFrame& frame, Rect area, Color color);

private:
    // The box of a local area in the picture's pixel units, from the
    // bottom-left; a mirrored frame gives the same box as its mirror image.
    Rect ToPixels(const DrawFrame& frame, Rect area) const;
    // Covers the columns first..end (end not included) of a row, as much of
    // them as lies in the picture.
    void FillSpan(int row, int first, int end, const std::uint8_t* rgba);

    RenderTexture& target_;
    float left_, bottom_;
    float pixelsPerUnitX_, pixelsPerUnitY_;
};

}  // namespace engine
