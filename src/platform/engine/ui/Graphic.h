#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of the interface elements that would be drawn: a colour of its own, a
// tint laid over it (what selectables and fades change, so the element's own
// colour survives them) and whether pointers hit its rectangle.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform& rectTransform() const;
    // The nearest enabled canvas on this object or above; null outside one.
    Canvas* canvas() const;

    // The tint (white unless faded), and what would reach the screen: colour
    // times tint, with the alpha of the canvas groups above.
    Color tintColor() const { return tint_; }
    Color drawnColor() const;

    // Moves the tint to the target over duration seconds (scaled time unless
    // ignoreTimeScale), only the channels asked for; at once for a duration
    // of 0 or less, or while the element is inactive. A new fade replaces the
    // running one.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fading_; }

    // Marks the element's shape for rebuilding (an effect on it changed how
    // it is drawn). The mark holds until the frame draws the element: it is
    // cleared in the frame's step after Update.
    void SetVerticesDirty();
    bool verticesDirty() const { return verticesDirty_; }

    void Awake() override;
    void OnDisable() override;

    // Engine internals: advances a running fade; false once it has ended.
    bool AdvanceFade();
    void ClearVerticesDirty() { verticesDirty_ = false; }

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    bool verticesDirty_ = false;
    Color tint_ = Color::White();

    bool fading_ = false;
    Color fadeFrom_;
    Color fadeTo_;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = false;
};

}  // namespace engine
