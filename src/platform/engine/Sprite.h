#pragma once

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

// A picture as the world places it: a size in pixels shown at a number of
// pixels per world unit, anchored at a pivot. The texture is optional; nothing
// is drawn, so only the geometry matters.
class Sprite : public Asset {
public:
    // pivot: the anchor as a fraction of the size, from the bottom-left; the
    // anchor lies on the owning object's position.
    explicit Sprite(Vector2 pixelSize, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f},
                    Texture2D* texture = nullptr);

    Vector2 pixelSize() const { return pixelSize_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return pivot_; }
    // Null when there is none, or once it is destroyed.
    Texture2D* texture() const { return texture_.Get(); }

    // The size in world units; zero for a non-positive pixels per unit.
    Vector2 size() const;
    // The box the sprite covers around its pivot, in the owner's local units.
    Bounds bounds() const;

private:
    Vector2 pixelSize_;
    float pixelsPerUnit_;
    Vector2 pivot_;
    Ref<Texture2D> texture_;
};

}  // namespace engine
