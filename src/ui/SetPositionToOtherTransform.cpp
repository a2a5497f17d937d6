/*
 * Without an object to follow, the position is left untouched.
 */
#include "ui/SetPositionToOtherTransform.h"

void SetPositionToOtherTransform::LateUpdate() {
    if (engine::GameObject* other = otherTransform.Get())
        transform().SetPosition(other->transform().position() + offset);
}
