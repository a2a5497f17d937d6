#include "platform/engine/Sprite.h"

namespace engine {

Sprite::Sprite(Vector2 pixelSize, float pixelsPerUnit, Vector2 pivot, Texture2D* texture)
    : pixelSize_(pixelSize), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot), texture_(texture) {}

Vector2 Sprite::size() const {
    if (pixelsPerUnit_ <= 0) return {};
    return {pixelSize_.x / pixelsPerUnit_, pixelSize_.y / pixelsPerUnit_};
}

Bounds Sprite::bounds() const {
    Vector2 s = size();
    // The pivot sits at the origin, so the centre is offset from it by the
    // distance from the pivot to the middle of the picture.
    Vector3 center{(0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y, 0};
    return {center, Vector3{s.x, s.y, 0}};
}

}  // namespace engine
