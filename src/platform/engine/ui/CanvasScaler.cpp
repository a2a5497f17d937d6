/*
 * Derives a canvas scale factor from the current screen size at each call, falling back to 1 where
 * no usable ratio exists.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor() const {
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor_;
        case ScaleMode::ConstantPhysicalSize:
            return 1;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    float width = static_cast<float>(Screen::width()) / referenceResolution_.x;
    float height = static_cast<float>(Screen::height()) / referenceResolution_.y;
    // A zero ratio has no finite logarithm for the blend below.
    if (width <= 0 || height <= 0) return 1;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            // A 1600 by 600 screen against 800 by 600 gives ratios 2 and 1; Expand takes 1, Shrink
            // 2.
            return std::min(width, height);
        case ScreenMatchMode::Shrink:
            return std::max(width, height);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms treats doubling the width and halving the
    // height alike.
    float log = std::lerp(std::log2(width), std::log2(height), matchWidthOrHeight_);
    // Ratios 2 and 0.5 at match 0.5 have logarithms 1 and -1, which blend to 0, a factor of 1.
    return std::exp2(log);
}

}  // namespace engine
