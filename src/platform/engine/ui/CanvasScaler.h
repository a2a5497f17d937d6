#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Chooses the scale factor of the canvas on its object from the screen.
//  - ConstantPixelSize: scaleFactor as set.
//  - ScaleWithScreenSize: the screen compared with referenceResolution; the
//    match mode says how width and height combine: MatchWidthOrHeight blends
//    the two ratios logarithmically (matchWidthOrHeight 0: width only, 1:
//    height only), Expand takes the smaller ratio, Shrink the larger.
//  - ConstantPhysicalSize: the stand-in screen has no pixel density, so this
//    keeps a factor of 1.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Limited to 0..1.
    void SetMatchWidthOrHeight(float match);

    // The factor for the current screen size.
    float ComputeScaleFactor() const;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
};

}  // namespace engine
