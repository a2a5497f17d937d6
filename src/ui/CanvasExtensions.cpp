/*
 * Sizes an image by height first, then by width if that overflows; both sides stay 0 without a
 * usable texture.
 */
#include "ui/CanvasExtensions.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"

engine::Vector2 CanvasExtensions::SizeToParent(engine::RawImage& image, float padding) {
    engine::RectTransform& rect = engine::RectTransform::Of(image.gameObject());
    float w = 0;
    float h = 0;
    engine::Vector2 texture = image.textureSize();
    if (image.texture() != nullptr && texture.x > 0 && texture.y > 0) {
        engine::Rect reference = rect.rect();
        float width = reference.width;
        float height = reference.height;
        // Whole degrees, halves to even, in 0..360.
        long degrees = std::lround(std::nearbyint(image.transform().eulerAngles().z));
        // The double remainder also handles negative angles: -90 gives 90, as do 90 and 270, so
        // the sides swap.
        if (((degrees % 180) + 180) % 180 == 90) std::swap(width, height);
        float aspect = texture.x / texture.y;
        float share = 1 - padding;
        h = share * height;
        w = aspect * h;
        // A 200 x 100 texture in an unpadded 100 x 100 rectangle starts at 200 x 100 and is cut to
        // 100 x 50.
        if (w > share * width) {
            w = share * width;
            h = w / aspect;
        }
    }
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
    return {w, h};
}
