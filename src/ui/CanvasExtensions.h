#pragma once

#include "platform/engine/Math.h"

namespace engine {
class RawImage;
}

class CanvasExtensions {
public:
    // Fits the image to the reference rectangle, keeping its texture's
    // aspect, with a share (0..1) of the rectangle left as padding; the
    // rectangle's sides swap for an image turned a quarter. The reference is
    // the first rectangle from the image's object upwards, which is the
    // image's own. Without a texture the size becomes 0 x 0. Returns the new
    // size.
    static engine::Vector2 SizeToParent(engine::RawImage& image, float padding = 0);
};
