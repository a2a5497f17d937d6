#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

// An interface picture showing a sprite, tinted by its colour; fillAmount is
// the part of it shown (for bars and radial timers).
class Image : public Graphic {
public:
    // Null when none is set, or once it is destroyed.
    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    float fillAmount() const { return fillAmount_; }
    // Limited to 0..1.
    void SetFillAmount(float amount);

private:
    Ref<Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine
