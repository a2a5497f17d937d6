/*
 * Keeps the fill amount in range when it is set.
 */
#include "platform/engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
